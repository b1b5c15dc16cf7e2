# bash completion for kazeruno-batch: its options, and folders for TARGET.
_kazeruno_batch() {
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -n | --count | -c | --child-count | -p | --prefix | -s | --suffix | \
            --child-prefix | --child-suffix | -j | --jobs)
            return # a number or a free text: nothing to offer
            ;;
        -h | --help | --version)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--count= --prefix= --suffix= --child-count=
            --child-prefix= --child-suffix= --dry-run --verbose --null --progress
            --no-progress --remove --jobs= --help --version' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi
    _filedir -d
} &&
    complete -F _kazeruno_batch kazeruno-batch
