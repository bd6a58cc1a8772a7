# The wrist-computer menu's pictures and the second language of the sample
# game.
foreach(picture menu menu_graygrid menu_icons)
  list(APPEND SAMPLE_GAME_FILES Graphics/${picture}.png)
endforeach()
list(APPEND SAMPLE_GAME_FILES Languages/Deutsch.ini)
