# The family of games, each its own library `game_<name>` of games/<name>/ on the card table.
# A game that the system lets use another game's views lists it after a colon; the layer
# check reads the same list.
set(CARDGAMES_GAMES klondike spider freecell pyramid golf tripeaks:golf hilo poker quintan flenz21 cribbage:poker)

# What the program needs to register a game, by convention: games/<name>/ has one *Scene.h
# declaring `<namespace>::registerScenes(engine::Engine&)`, the namespace being the folder's
# name unless set here; a game with a home intro of its own has one *HomeIntro.h declaring
# `<namespace>::addHomeIntro(app::HomeIntros&)`.
set(CARDGAMES_GAME_NAMESPACE_freecell Freecell)
set(CARDGAMES_HOME_INTROS poker flenz21 cribbage)

# Writes `out`, the program's one source that names the games: it registers every game's scenes
# and collects the home intros the games bring, so nothing else in apps/ names a game.
function(cardgames_write_game_scenes out)
  set(includes "")
  set(calls "")
  foreach(entry IN LISTS CARDGAMES_GAMES)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 game)
    set(ns ${game})
    if(DEFINED CARDGAMES_GAME_NAMESPACE_${game})
      set(ns ${CARDGAMES_GAME_NAMESPACE_${game}})
    endif()
    set(kinds Scene)
    if(game IN_LIST CARDGAMES_HOME_INTROS)
      list(APPEND kinds HomeIntro)
    endif()
    foreach(kind IN LISTS kinds)
      file(GLOB header RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
           ${PROJECT_SOURCE_DIR}/games/${game}/*${kind}.h)
      list(LENGTH header found)
      if(NOT found EQUAL 1)
        message(FATAL_ERROR "games/${game}/ needs exactly one *${kind}.h; it has ${found}: ${header}")
      endif()
      string(APPEND includes "#include \"${header}\"\n")
    endforeach()
    string(APPEND calls "    ${ns}::registerScenes(engine);\n")
    if(game IN_LIST CARDGAMES_HOME_INTROS)
      string(APPEND calls "    ${ns}::addHomeIntro(intros);\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${out} @ONLY CONTENT [[
// Written by the build from cmake/Games.cmake: edit the list there.
#include "apps/cardgames/GameScenes.h"

#include "app/home/HomeIntro.h"
@includes@
namespace cardgames {

void registerGameScenes(engine::Engine& engine, app::HomeIntros& intros) {
@calls@}

}  // namespace cardgames
]])
endfunction()
