# The items' and effects' pictures and the sounds of the sample game. The
# generator writes every sound as WAV; one of them it writes beside Data/,
# and sox turns it into Ogg Vorbis, so that the game plays both kinds.
foreach(picture item_stunzor item_lumo item_keg_o_brumol item_tazzik_gum item_marshmallow
    item_chocolate_milk item_pimbar item_sugar_zoggles_cereal item_bag_o_sugar
    item_gem_red item_gem_yellow item_gem_blue item_gem_green
    goodies_pickupImages goodies_pickup_splash stars flag white)
  list(APPEND SAMPLE_GAME_FILES Graphics/Actors/${picture}.png)
endforeach()
foreach(sound varn_jump varn_fall varn_helmethit varn_pogo varn_shoot varn_noammo get_ammo get_score
    get_drop get_gem use_gem varn_die varn_shot_hit EnterLevel)
  list(APPEND SAMPLE_GAME_FILES Sounds/${sound}.wav)
endforeach()
# The source of the Ogg Vorbis sound lies beside Data/ (the list's entries
# are given their Data/ folder after this).
set(SAMPLE_OGG_SOURCE ${CMAKE_BINARY_DIR}/SampleSounds/varn_getlife.wav)
list(APPEND SAMPLE_GAME_FILES ../SampleSounds/varn_getlife.wav)

# Called once the generator's command exists. sox -R fixes the Ogg stream
# serial number, so every build writes the same bytes.
function(sample_game_ogg_sounds)
  find_program(QUORVANE_SOX sox)
  if(NOT QUORVANE_SOX)
    message(FATAL_ERROR "sox is missing: install it (scripts/install-deps.sh)")
  endif()
  set(ogg ${CMAKE_BINARY_DIR}/Data/Sounds/varn_getlife.ogg)
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${QUORVANE_SOX} -R ${SAMPLE_OGG_SOURCE} -C 3 ${ogg}
    DEPENDS ${SAMPLE_OGG_SOURCE}
    COMMENT "Converting the sample game's one-up sound to Ogg Vorbis"
    VERBATIM)
  # The tests' copy of the sample game gets the same file.
  set(test_ogg ${CMAKE_BINARY_DIR}/test-data/Data/Sounds/varn_getlife.ogg)
  add_custom_command(OUTPUT ${test_ogg}
    COMMAND ${CMAKE_COMMAND} -E copy ${ogg} ${test_ogg}
    DEPENDS ${ogg} ${SAMPLE_TEST_FILES}
    VERBATIM)
  add_custom_target(sample_game_ogg ALL DEPENDS ${ogg} ${test_ogg})
  add_dependencies(quorvane sample_game_ogg)
  add_dependencies(sample_test_data sample_game_ogg)
endfunction()
