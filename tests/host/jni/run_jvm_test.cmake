# Runs the JNI boundary test in a JVM and checks, besides its exit status, the
# library's log on standard error: lines in the log sink's "P/tag: line" form,
# a line for each kind of call refused, and no picture or sound that failed to
# load.
execute_process(
  COMMAND ${JAVA} -Xcheck:jni -cp ${CLASSES} com.pobblewick.game.JniBoundaryTest ${LIBRARY} ${PROBE} ${ASSETS}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
set(problems "")
if(NOT status EQUAL 0)
  string(APPEND problems "the JVM test exited with ${status}\n")
endif()
if(NOT err MATCHES "D/main: nativeSetup: creating the application")
  string(APPEND problems "the log sink's tagged line for nativeSetup is missing\n")
endif()
# What the library refuses, it says once.
foreach(said "nativeRender from another thread than nativeInit's: ignored"
             "nativeCopyFrame from another thread than nativeInit's: ignored"
             "nativeCopyFrame needs a writable ByteBuffer"
             "nativeInit from a new thread")
  if(NOT err MATCHES "${said}")
    string(APPEND problems "the log does not say \"${said}\"\n")
  endif()
endforeach()
foreach(bad "placeholder" "Missing sound" "Cannot decode" "No sound device" "No off-screen renderer")
  if(err MATCHES "${bad}")
    string(APPEND problems "the log says \"${bad}\"\n")
  endif()
endforeach()
if(problems)
  message("${err}")
  message(FATAL_ERROR "${problems}")
endif()
