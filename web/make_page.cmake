# Puts the program's glue (GLUE, with the program inside it), the page's
# script and style in the page's template: one HTML file, OUTPUT, whose
# Content-Security-Policy allows exactly that script and that style, by
# their SHA-256 hashes.
#
#   cmake -DGLUE=quiz.js -DTEMPLATE=page.html -DSCRIPT=page.js
#         -DSTYLE=page.css -DVERSION=1.0.0 -DOUTPUT=quiz-1.0.0.html
#         -P make_page.cmake

cmake_minimum_required(VERSION 3.25)

# The CSP form of a hash: 'sha256-' and the digest in base64.
function(csp_hash text out)
  string(SHA256 hex "${text}")
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(base64 "")
  # 32 bytes: ten groups of three, then two bytes and one "=".
  string(APPEND hex "00")
  foreach(group RANGE 0 10)
    math(EXPR at "${group} * 6")
    string(SUBSTRING "${hex}" ${at} 6 bytes)
    math(EXPR value "0x${bytes}")
    foreach(shift 18 12 6 0)
      math(EXPR digit "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${digit} 1 character)
      string(APPEND base64 "${character}")
    endforeach()
  endforeach()
  string(SUBSTRING "${base64}" 0 43 base64)
  set(${out} "'sha256-${base64}='" PARENT_SCOPE)
endfunction()

file(READ "${GLUE}" glue)
file(READ "${SCRIPT}" page_script)
file(READ "${STYLE}" style)
file(READ "${TEMPLATE}" page)
set(script "\n${glue}\n${page_script}")
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "the page's script holds \"</script\", which would end it early")
endif()
set(style "\n${style}")
csp_hash("${script}" script_hash)
csp_hash("${style}" style_hash)
# Placeholders the texts themselves might hold are replaced last, and once.
string(REPLACE "@SCRIPT_HASH@" "${script_hash}" page "${page}")
string(REPLACE "@STYLE_HASH@" "${style_hash}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
