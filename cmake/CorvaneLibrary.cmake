# Every folder of the game becomes the static library corvane_<folder>, built
# from the sources it holds. The folders reach into one another (the game
# state holds records of every subsystem), so executables link them all
# through the interface target corvane_game, as one rescanned group.
#
# A folder may carry a Dependencies.cmake, included with `target` set to its
# library, to link the outside libraries it uses.

set(CORVANE_LIBRARIES "" CACHE INTERNAL "")

function(corvane_folder_library folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        return()
    endif()
    set(target corvane_${folder})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/Dependencies.cmake)
        include(${PROJECT_SOURCE_DIR}/${folder}/Dependencies.cmake)
    endif()
    set(CORVANE_LIBRARIES ${CORVANE_LIBRARIES} ${target} CACHE INTERNAL "")
endfunction()

function(corvane_game_target)
    add_library(corvane_game INTERFACE)
    target_include_directories(corvane_game INTERFACE ${PROJECT_SOURCE_DIR})
    list(JOIN CORVANE_LIBRARIES "," group)
    target_link_libraries(corvane_game INTERFACE "$<LINK_GROUP:RESCAN,${group}>")
endfunction()
