# The help pages, the victory text, the attract sequence's crawl text and
# the pictures the pages show.
foreach(text help menu game story order about_qo finale ScrollerText)
  list(APPEND SAMPLE_GAME_FILES Text/${text}.txt)
endforeach()
foreach(picture help_border_top help_border_left help_border_right help_border_bottom
    help_image_logo help_image_keys help_image_hero help_image_gems)
  list(APPEND SAMPLE_GAME_FILES Graphics/Help/${picture}.png)
endforeach()
