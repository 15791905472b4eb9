# Each preset names, in QUIZ_DEBIAN_PACKAGES, the Debian packages it needs
# beyond cmake and g++ (its compiler, its runtime, the tools its build or
# package step calls). On Debian, configuring fails at once, in one line,
# when any of them is not installed, before a compiler is tried.
set(QUIZ_DEBIAN_PACKAGES "" CACHE STRING
  "Debian packages this configuration needs, checked at configure time")
find_program(QUIZ_DPKG_QUERY dpkg-query)
mark_as_advanced(QUIZ_DPKG_QUERY)
if(QUIZ_DEBIAN_PACKAGES AND QUIZ_DPKG_QUERY)
  set(missing "")
  foreach(package IN LISTS QUIZ_DEBIAN_PACKAGES)
    execute_process(COMMAND "${QUIZ_DPKG_QUERY}" -W "-f=\${Status}" "${package}"
      OUTPUT_VARIABLE status ERROR_QUIET)
    if(NOT status MATCHES "install ok installed")
      list(APPEND missing "${package}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " " missing)
    message(FATAL_ERROR "Missing Debian packages: apt-get install ${missing}")
  endif()
endif()
