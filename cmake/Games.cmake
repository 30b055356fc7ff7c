# The family of games, each its own library `game_<name>` of games/<name>/ on the card table.
# A game that the system lets use another game's views lists it after a colon; the layer
# check reads the same list.
set(CARDGAMES_GAMES klondike spider freecell pyramid golf tripeaks:golf hilo poker quintan flenz21 cribbage:poker)
