# Read by cpack. The files in the package carry the date of the top entry of
# packaging/changelog, so that every build of one release, from git or from
# its source tarball, gives the same package; SOURCE_DATE_EPOCH, where it is
# set, says otherwise.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_QUIZ_RELEASE_TIME}")
endif()
