# The announcer: English among the resources, the other languages in their packs.

require_program(ESPEAK espeak-ng espeak-ng)
require_program(FLITE flite flite)
require_program(SOX sox sox)

set(voices)

# voice(<file> <command>)
# The command speaks into the file that is named after its last argument. Rumble is taken out and
# the consonants are lifted, so that the words carry over the music.
function(voice file)
  cmake_path(GET file STEM name)
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${ARGN} ${name}.wav
    COMMAND ${SOX} -R ${name}.wav -t f32 ${name}.f32 gain -12 rate ${SAMPLE_RATE} highpass 90
            equalizer 3200 1q 4 pad 0 0.2 reverb 18 60 30 100 0 -5
    COMMAND bake_sound voice ${name}.f32 ${file}
    COMMAND ${CMAKE_COMMAND} -E rm ${name}.wav ${name}.f32
    DEPENDS bake_sound
    COMMENT "Baking ${name}.wav"
    VERBATIM)
  set(voices ${voices} ${file} PARENT_SCOPE)
endfunction()

set(CUES one two three four five go gameover levelfinish)

set(cues ${CUES} timeup)
set(lines "One." "Two." "Three." "Four." "Five." "Go!" "Game over." "Level complete!" "Time's up!")
foreach(cue line IN ZIP_LISTS cues lines)
  voice(${RESOURCES}/Snd_English_${cue}.wav ${FLITE} -voice slt -t ${line} -o)
endforeach()

# pack_voices(<language> <eSpeak voice> <a line for each of the cues>)
function(pack_voices language speaker)
  foreach(cue line IN ZIP_LISTS CUES ARGN)
    voice(${PACKS}/${language}_Snd_${cue}.wav ${ESPEAK} -b 1 -v ${speaker}+f3 -s 155 ${line} -w)
  endforeach()
  set(voices ${voices} PARENT_SCOPE)
endfunction()

pack_voices(French fr un deux trois quatre cinq "Partez !" "Partie terminée." "Niveau terminé !")
pack_voices(German de eins zwei drei vier fünf "Los!" "Spiel vorbei." "Level geschafft!")
pack_voices(Spanish es uno dos tres cuatro cinco "¡Ya!" "Fin del juego." "¡Nivel completado!")
pack_voices(Slovenian sl ena dva tri štiri pet "Zdaj!" "Konec igre." "Stopnja končana!")
pack_voices(Italian it uno due tre quattro cinque "Via!" "Partita finita." "Livello completato!")
pack_voices(Turkish tr bir iki üç dört beş "Başla!" "Oyun bitti." "Seviye tamamlandı!")

content_group(voices ${voices})
