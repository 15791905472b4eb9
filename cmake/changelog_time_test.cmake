# The changelog's date in seconds since 1970: a table of dates with the
# values of GNU date, across leap days, centuries and offsets either side of
# UTC. Run by ctest as `cmake -P`.
include("${CMAKE_CURRENT_LIST_DIR}/changelog_time.cmake")

set(cases
  "Thu, 01 Jan 1970 00:00:00 +0000=0"
  "Fri, 31 Dec 1999 23:59:59 +1400=946634399"
  "Tue, 29 Feb 2000 12:00:00 +0100=951822000"
  "Sat, 1 Mar 2025 08:09:07 -0230=1740825547"
  "Tue, 15 Dec 2026 21:53:29 +0000=1797371609"
  "Sun, 28 Feb 2100 00:00:01 +0000=4107456001"
  "Mon, 01 Mar 2100 00:00:00 -0000=4107542400")
set(failed 0)
foreach(case IN LISTS cases)
  string(REGEX MATCH "^(.*)=([0-9]+)$" _ "${case}")
  set(expected ${CMAKE_MATCH_2})
  quiz_rfc5322_time("${CMAKE_MATCH_1}" time)
  if(NOT time EQUAL expected)
    message(SEND_ERROR "${CMAKE_MATCH_1}: ${time}, not ${expected}")
    math(EXPR failed "${failed} + 1")
  endif()
endforeach()

# The top entry's trailer, not a later one's.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/changelog_time_test.changelog"
"quiz (2.0.0) unstable; urgency=medium

  * Later.

 -- A Maintainer <a@example.org>  Sat, 1 Mar 2025 08:09:07 -0230

quiz (1.0.0) unstable; urgency=medium

  * Earlier.

 -- A Maintainer <a@example.org>  Tue, 15 Dec 2026 21:53:29 +0000
")
quiz_changelog_time("${CMAKE_CURRENT_BINARY_DIR}/changelog_time_test.changelog" time)
if(NOT time EQUAL 1740825547)
  message(SEND_ERROR "the top entry's time is 1740825547, not ${time}")
endif()
