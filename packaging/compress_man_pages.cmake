# Run by cpack on the staged files of the Debian package, as dh_compress would:
# every manual page not yet compressed is gzipped without name or time stamp.
file(GLOB_RECURSE pages LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*")
foreach(page IN LISTS pages)
    if(NOT page MATCHES "\\.gz$")
        execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "gzip ${page} failed")
        endif()
    endif()
endforeach()
