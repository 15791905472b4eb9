# The time of the top entry of a Debian changelog, in seconds since 1970, as
# `dpkg-parsechangelog -STimestamp` gives it: the date of a release's files,
# the same with or without git and whatever the clock says.
#
#   include(changelog_time) then quiz_changelog_time(CHANGELOG VARIABLE)
#   cmake -DCHANGELOG=FILE -P cmake/changelog_time.cmake   (prints it)

# Seconds since 1970 of an RFC 5322 date as a changelog's trailer line has
# it, such as "Tue, 15 Dec 2026 21:53:29 +0000".
function(quiz_rfc5322_time date out)
  set(number "0*([0-9]+)")
  if(NOT date MATCHES "^[A-Z][a-z][a-z], ${number} ([A-Z][a-z][a-z]) ${number} ${number}:${number}:${number} ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "\"${date}\" is not a date such as \"Tue, 15 Dec 2026 21:53:29 +0000\"")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(month_name ${CMAKE_MATCH_2})
  set(year ${CMAKE_MATCH_3})
  set(hour ${CMAKE_MATCH_4})
  set(minute ${CMAKE_MATCH_5})
  set(second ${CMAKE_MATCH_6})
  set(sign ${CMAKE_MATCH_7})
  set(offset_hours ${CMAKE_MATCH_8})
  set(offset_minutes ${CMAKE_MATCH_9})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${month_name}" month)
  if(month LESS 0)
    message(FATAL_ERROR "\"${date}\" names no month")
  endif()
  # Days since 1970 of a date in the Gregorian calendar, counted in years
  # that begin on 1 March so that a leap day ends its year.
  if(month LESS 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 10")
  else()
    math(EXPR month "${month} - 2")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR time "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second} ${sign} -(${offset_hours} * 3600 + ${offset_minutes} * 60)")
  set(${out} ${time} PARENT_SCOPE)
endfunction()

function(quiz_changelog_time changelog out)
  file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT trailer MATCHES "^ -- .*>  (.*)$")
    message(FATAL_ERROR "${changelog} has no trailer line \" -- NAME <EMAIL>  DATE\"")
  endif()
  quiz_rfc5322_time("${CMAKE_MATCH_1}" time)
  set(${out} ${time} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED CHANGELOG)
  quiz_changelog_time("${CHANGELOG}" time)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${time}")
endif()
