# Fails when a file of the game model asks a process-wide manager for its Instance(): the model plays
# the attempt it is given and keeps no books.
foreach(folder board items obstacles goals)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.cpp" "${SOURCE_DIR}/src/${folder}/*.h")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" hits REGEX "::Instance\\(\\)|HasInstance\\(\\)")
        if(hits)
            message(FATAL_ERROR "${source} reaches a manager: ${hits}")
        endif()
    endforeach()
endforeach()
