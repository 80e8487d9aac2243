# Builds the music stress test with ThreadSanitizer in a build folder of its
# own and runs it; any data race report fails the test.
# Expects SOURCE_DIR, BUILD_DIR, GENERATOR, CXX_COMPILER and C_COMPILER.
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
            -DCMAKE_BUILD_TYPE=RelWithDebInfo
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_C_COMPILER=${C_COMPILER}
            -DCORVANE_TSAN=ON -DCORVANE_BENCH=OFF
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "configuring the ThreadSanitizer build failed: ${result}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target music_stress_test -j 8
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "building the ThreadSanitizer stress test failed: ${result}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
            ${BUILD_DIR}/tests/music_stress_test
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "the stress test failed under ThreadSanitizer: ${result}")
endif()
