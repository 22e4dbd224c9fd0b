# cmake -DTEMPLATE=page.html -DGLUE=page.js -DRUNTIME=runtime.js
#   -DOUTPUT=quimo-cup.html -P make_page.cmake
# Puts the page's script (its own part, then the WebAssembly runtime with
# the WebAssembly inlined) into the template, and the hashes of the script
# and of the style into the page's Content-Security-Policy, so that the
# browser runs nothing else.

# Writes the base64 form of the bytes that hex spells into the variable out.
function(base64_of_hex hex out)
  set(alphabet
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" size)
  set(result "")
  set(at 0)
  while(at LESS size)
    math(EXPR left "${size} - ${at}")
    if(left GREATER_EQUAL 6)
      set(digits 6)
      set(shift 0)
      set(chars 4)
      set(padding "")
    elseif(left EQUAL 4)
      set(digits 4)
      set(shift 2)
      set(chars 3)
      set(padding "=")
    else()
      set(digits 2)
      set(shift 4)
      set(chars 2)
      set(padding "==")
    endif()
    string(SUBSTRING "${hex}" ${at} ${digits} group)
    math(EXPR value "0x${group} << ${shift}")
    math(EXPR top "(${chars} - 1) * 6")
    foreach(place RANGE ${top} 0 -6)
      math(EXPR index "(${value} >> ${place}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 char)
      string(APPEND result "${char}")
    endforeach()
    string(APPEND result "${padding}")
    math(EXPR at "${at} + ${digits}")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Writes the policy's source for text, 'sha256-BASE64', into out.
function(policy_hash text out)
  string(SHA256 hex "${text}")
  base64_of_hex(${hex} base64)
  set(${out} "sha256-${base64}" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" page)
file(READ "${GLUE}" glue)
file(READ "${RUNTIME}" runtime)

string(FIND "${runtime}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${RUNTIME} holds </script, which would end the script")
endif()
set(script "(function () {\n${glue}\n${runtime}\n})();\n")
if(NOT script MATCHES "^[\t\n\r -~]*$" OR NOT page MATCHES "^[\t\n\r -~]*$")
  message(FATAL_ERROR "The page's text must be 7-bit ASCII")
endif()

string(REGEX MATCH "<style>(.*)</style>" style "${page}")
policy_hash("${CMAKE_MATCH_1}" style_hash)
policy_hash("${script}" script_hash)
string(REPLACE "@PAGE_STYLE_HASH@" "${style_hash}" page "${page}")
string(REPLACE "@PAGE_SCRIPT_HASH@" "${script_hash}" page "${page}")
string(REPLACE "@PAGE_SCRIPT@" "${script}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
