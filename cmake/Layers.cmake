# Every layer is one library; `cardgames_layer` gives it the sources of its folder and
# makes it wait for the layer check, so an include that points up the stack fails the build.
set(CARDGAMES_LAYER_ORDER engine platform foundation app cards games apps)

add_custom_target(layer_check ALL
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
  COMMENT "Checking that includes point down the layer stack"
  VERBATIM)

function(cardgames_layer target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(excluded ${ARGN})
  foreach(ex IN LISTS excluded)
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  add_dependencies(${target} layer_check)
endfunction()

# A layer above the engine: a library of its folder's sources on top of the layers below it,
# or, while the folder has no sources yet, an interface library that only passes them on.
function(cardgames_upper_layer target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    cardgames_layer(${target} ${PROJECT_SOURCE_DIR}/${dir})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Games.cmake)

# Declares every game's library, and `games`, which the executable links: all of them.
function(cardgames_games)
  add_library(games INTERFACE)
  foreach(entry IN LISTS CARDGAMES_GAMES)
    string(REPLACE ":" ";" parts "${entry}")
    list(POP_FRONT parts game)
    set(below cards)
    foreach(other IN LISTS parts)
      list(APPEND below game_${other})
    endforeach()
    cardgames_upper_layer(game_${game} games/${game} ${below})
    target_link_libraries(games INTERFACE game_${game})
  endforeach()
endfunction()
