# Every plug-in exports exactly the 32 interface functions, and the
# deliverable ones are 32-bit x86 ELF files.
set(expected Fg_AcquireEx Fg_AllocShading Fg_FreeGrabber Fg_FreeShading Fg_getAppletId
  Fg_getEventMask Fg_getEventName Fg_getLastErrorNumber Fg_getLastPicNumberBlockingEx
  Fg_getLastPicNumberEx Fg_getNrOfParameter Fg_getParameterId Fg_getParameterIdByName
  Fg_getParameterInfo Fg_getParameterInfoXML Fg_getParameterName Fg_getParameterWithType
  Fg_getStatusEx Fg_freeParameterStringWithType Fg_loadConfig Fg_saveConfig
  Fg_setParameterWithType Fg_stopAcquireEx Info Shad_FreeAccess Shad_GetAccess
  Shad_GetMaxLine Shad_SetFixedPatternNoiseLine Shad_SetMultValueLine Shad_SetSubValueLine
  Shad_WriteActLine Std_entry)
list(SORT expected)
string(REPLACE ";" " " APPLETS "${APPLETS}")
separate_arguments(APPLETS)
foreach(applet ${APPLETS})
  set(lib ${PLUGIN_DIR}/lib${applet}.so)
  execute_process(COMMAND nm -D --defined-only ${lib} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${lib}")
  endif()
  string(REGEX MATCHALL "[0-9a-f]+ [A-Za-z] [^\n]+" lines "${symbols}")
  set(names)
  foreach(line ${lines})
    string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] ([^@\n]+).*" "\\1" name "${line}")
    list(APPEND names ${name})
  endforeach()
  list(SORT names)
  if(NOT names STREQUAL expected)
    message(FATAL_ERROR "${applet} exports ${names}, expected ${expected}")
  endif()
  if(EXPECT_I386)
    execute_process(COMMAND readelf -h ${lib} OUTPUT_VARIABLE header)
    if(NOT header MATCHES "ELF32" OR NOT header MATCHES "Intel 80386")
      message(FATAL_ERROR "${applet} is not a 32-bit x86 ELF file")
    endif()
  endif()
endforeach()
message(STATUS "all plug-ins export exactly the 32 interface functions")
