# The creatures' pictures and sounds of the sample game.
foreach(picture slug slug_poo glorplet_green glorplet_red glorplet_yellow glorplet_blue glorp glorpguard
    MadMushroom fenk_sitting CloneVarn Bexel)
  list(APPEND SAMPLE_GAME_FILES Graphics/Actors/${picture}.png)
endforeach()
foreach(sound slug_poo madshroom_bounce hopsel_bounce)
  list(APPEND SAMPLE_GAME_FILES Sounds/${sound}.wav)
endforeach()
