# cmake -DROOT=<folder holding core/> [-DSTAMP=<file>] -P CoreIncludeRule.cmake
#
# The game core is the floor of the game layer: a file under core/ may
# include (with quotes) only core/ and platform/ headers. Any other quoted
# include is reported as FILE:LINE and fails the build; on success the
# stamp file is touched.
if(NOT ROOT)
  message(FATAL_ERROR "CoreIncludeRule: ROOT is not set")
endif()
file(GLOB_RECURSE files "${ROOT}/core/*.h" "${ROOT}/core/*.cpp")
set(faults "")
foreach(f ${files})
  file(STRINGS "${f}" lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(target "${CMAKE_MATCH_1}")
      if(NOT target MATCHES "^(core|platform)/")
        file(RELATIVE_PATH rel "${ROOT}" "${f}")
        string(APPEND faults "${rel}:${n}: core/ may include only core/ and platform/ headers, not \"${target}\"\n")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  # One line per fault, unwrapped, then the failure.
  message(NOTICE "${faults}")
  message(FATAL_ERROR "core/ includes another game folder (see the lines above)")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
