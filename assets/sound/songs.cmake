# The songs, and Songs.txt, whose line n names song n in the marquee.

set(SCORES /usr/share/games/openttd/baseset/openmsx)
set(SOUNDFONT /usr/share/sounds/sf3/MuseScore_General_Full.sf3)
require_file(${SOUNDFONT} musescore-general-soundfont)
require_program(FLUIDSYNTH fluidsynth fluidsynth)
require_program(OGGENC oggenc vorbis-tools)

set(songs)
set(titles)

# FluidSynth loads only the samples that a song's instruments play: 140 MB for most songs and 290 MB
# for the largest, where the whole bank takes 0.5 GB and three times as long to decode. However many
# jobs the build runs, at most eight songs are rendered at once.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS soundfont=8)

# Adds the next song. Artist and title may hold only what the marquee's font can draw.
function(song score artist title)
  list(LENGTH songs count)
  math(EXPR number "${count} + 1")
  set(name music${number})
  require_file(${SCORES}/${score}.mid openttd-openmsx)
  # Rendered as floats, which cannot clip before the level is set. The empty configuration keeps
  # the user's own out of the bake.
  add_custom_command(
    OUTPUT ${RESOURCES}/${name}.ogg
    COMMAND ${FLUIDSYNTH} -niq -f /dev/null -o synth.default-soundfont=
            -o synth.dynamic-sample-loading=1 -r ${SAMPLE_RATE} -T raw -O float -F ${name}.f32
            ${SOUNDFONT} ${SCORES}/${score}.mid
    COMMAND bake_sound song ${name}.f32 ${name}.wav
    COMMAND ${OGGENC} --quiet --quality 5 --serial ${number} --artist ${artist} --title ${title}
            --output ${RESOURCES}/${name}.ogg ${name}.wav
    COMMAND ${CMAKE_COMMAND} -E rm ${name}.f32 ${name}.wav
    DEPENDS bake_sound ${SOUNDFONT} ${SCORES}/${score}.mid
    COMMENT "Baking ${name}.ogg"
    JOB_POOL soundfont
    VERBATIM)
  set(songs ${songs} ${RESOURCES}/${name}.ogg PARENT_SCOPE)
  string(TOUPPER "${titles}${artist} - ${title}\n" titles)
  set(titles ${titles} PARENT_SCOPE)
endfunction()

# The first opens every run. After it the styles take turns, for those who do not shuffle.
song(boogi_marabi_redfarn "Jim Redfarn" "Boogie Marabi")
song(relax_song "Tistou Blomberg" "Plain Simple Relax Song")
song(modern_motion "Kyle Timmerman" "Modern Motion")
song(ttsong_iv_imuh3 "imuh3" "Downtown Cab Ride")
song(wood_whistles "Tistou Blomberg" "Wood Whistles")
song(say_what_redfarn "Jim Redfarn" "Say What")
song(busy_schedule "mimm" "Busy Schedule")
song(linns_basket "Tistou Blomberg" "Linn's Basket of Treats")
song(ttsong_iii_imuh3 "imuh3" "Skydive")
song(be_sharp_bw_redfarn "Jim Redfarn" "Be Sharp Boogie")
song(midnight_snow_run "Tistou Blomberg" "Midnight Snow Run")
song(keep_on_rolling "Trolley Trev" "Keep on Rolling")
song(5432gone_redfarn "Jim Redfarn" "5 4 3 2 .. Gone")
song(harp_harmony "Tistou Blomberg" "Harp Harmony 'n Humor")
song(chuggachugga "imuh3" "Chugga Chugga Cha-ching")
song(mosey_along_redfarn "Jim Redfarn" "Mosey Along")
song(ultimate_run "Tistou Blomberg" "Ultimate Run")
song(the_fast_route "mimm" "The Fast Route")
song(city_blues_redfarn "Jim Redfarn" "City Blues")
song(chemistry_lab "Tistou Blomberg" "Deep Down Chemistry Lab")
song(train_filled_with_cash "imuh3" "Train Filled with Cash")
song(no_work_song_redfarn "Jim Redfarn" "No Work Song")
song(mighty_giant_run "Tistou Blomberg" "Mighty Giant Run")
song(flying_scotsman "imuh3" "Unidentified Flying Scotsman")
song(the_hobo_redfarn "Jim Redfarn" "The Hobo")
song(slow_neasy_redfarn "Jim Redfarn" "Slow and Easy")

file(CONFIGURE OUTPUT Songs.txt CONTENT "${titles}")
add_custom_command(
  OUTPUT ${RESOURCES}/Songs.txt
  COMMAND ${CMAKE_COMMAND} -E copy Songs.txt ${RESOURCES}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/Songs.txt
  COMMENT "Baking Songs.txt"
  VERBATIM)
content_group(songs ${songs} ${RESOURCES}/Songs.txt)
