# Read by cpack. The files in the package carry the time of the commit the
# package is built from, so that two builds of one commit give the same
# package; SOURCE_DATE_EPOCH, where it is set, says otherwise.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_QUIZ_GIT)
  execute_process(
    COMMAND "${CPACK_QUIZ_GIT}" -C "${CPACK_QUIZ_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
