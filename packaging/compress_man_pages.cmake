# Run by cpack on the staged files of the Debian package, as dh_compress would:
# every manual page not yet compressed is gzipped without name or time stamp.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(file MATCHES "/share/man/(.+/)?man[1-9][^/]*/[^/]+$" AND NOT file MATCHES "\\.gz$")
        execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "gzip ${file} failed")
        endif()
    endif()
endforeach()
