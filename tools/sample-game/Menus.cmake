# The wrist-computer menu's pictures (window, help menu, paddle games) and
# the second language of the sample game; the front end's title picture.
foreach(picture menu menu_graygrid menu_icons helpmenu_items helpmenu_cursor Help/help_border_bottom2
    bx_paddle bx_ball bx_title snb_bone snb_skull snb_title title)
  list(APPEND SAMPLE_GAME_FILES Graphics/${picture}.png)
endforeach()
list(APPEND SAMPLE_GAME_FILES Languages/Deutsch.ini)
