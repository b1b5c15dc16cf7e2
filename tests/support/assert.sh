# The one way a shell test fails, and the few checks built on it; sourced by
# the end-to-end, command-line and packaging harnesses. A harness may set
# ASSERT_CONTEXT (a case's name) to open each message, and define
# assert_fail_hook to show more (a log, say) before the test ends.

# Ends the test (or the subshell it runs in) with status 1, after
# "FAIL: [CONTEXT: ]MESSAGE" and the hook's output on standard error.
fail() {
    echo "FAIL: ${ASSERT_CONTEXT:+$ASSERT_CONTEXT: }$*" >&2
    if declare -F assert_fail_hook >/dev/null; then
        assert_fail_hook >&2 || true
    fi
    exit 1
}

# How long a wait on a condition lasts before the test gives up on it, in
# seconds: a minute, to tell a hang from a slow start on a loaded machine.
TEST_PATIENCE=60

# Runs COMMAND every 0.05 s until it succeeds; returns 1 once TEST_PATIENCE
# has run out. A COMMAND that itself takes a while spends the same patience.
poll() {
    local end
    end=$(($(now_us) + TEST_PATIENCE * 1000000))
    until "$@"; do
        [ "$(now_us)" -lt "$end" ] || return 1
        sleep 0.05
    done
}

# Prints the time in microseconds.
now_us() {
    echo "${EPOCHREALTIME/[.,]/}"
}

# Fails unless ACTUAL is exactly EXPECTED; WHAT names the value in the message.
expect_eq() {
    [ "$1" = "$2" ] || fail "${3:-value} is <$1>, expected <$2>"
}

# Fails unless exit status ACTUAL is EXPECTED.
expect_status() {
    [ "$1" -eq "$2" ] || fail "exit status $1, expected $2"
}

# Fails unless FILE holds LINE as one whole line.
expect_line() {
    grep -qxF -- "$2" "$1" || fail "no line <$2> in $1, which holds:
$(cat "$1")"
}
