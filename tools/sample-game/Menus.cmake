# The wrist-computer menu's pictures of the sample game.
foreach(picture menu menu_graygrid menu_icons)
  list(APPEND SAMPLE_GAME_FILES Graphics/${picture}.png)
endforeach()
