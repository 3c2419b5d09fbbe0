# Debian installs manual pages and changelogs compressed with "gzip -9n": the best compression,
# and no name or time in the header, so that the same file always compresses the same.
find_program(QUORVANE_GZIP gzip REQUIRED)

# quorvane_gzip(FILE): writes FILE.gz beside FILE, now, at configure time, as FILE itself is
# written by configure_file.
function(quorvane_gzip file)
    execute_process(COMMAND ${QUORVANE_GZIP} -9n --stdout ${file}
                    OUTPUT_FILE ${file}.gz RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
endfunction()
