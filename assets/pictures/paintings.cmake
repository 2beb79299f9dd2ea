# The painted pictures. The styles are in tools/bake_pictures/styles.cpp.

# painting(<name> <size> <style> <seed> <deep colour> <body colour> <accent colour>)
macro(painting name)
  add_custom_command(OUTPUT ${RESOURCES}/${name}.jpg
                     COMMAND bake_pictures paint ${RESOURCES}/${name}.jpg ${ARGN}
                     DEPENDS bake_pictures
                     COMMENT "Baking ${name}.jpg" VERBATIM)
  list(APPEND pictures ${RESOURCES}/${name}.jpg)
endmacro()

# Letters of any tint fall over these, so they stay calm and fairly dark.
painting(background1  1280 bokeh   1 0a1040 1c3f9e 2fa8d8)
painting(background2  1280 silk    2 1a0736 5c1a8c c0449c)
painting(background3  1280 aurora  3 04122b 24307c 17b088)
painting(background4  1280 rays    4 2a0620 82183c d06a28)
painting(background5  1280 waves   5 041c38 0b5c94 19a8a4)
painting(background6  1280 nebula  6 0b0830 45209a c03c8c)
painting(background7  1280 facets  7 03222a 0a6a62 58a83c)
painting(background8  1280 swirl   8 080d3a 23379e 7c5ce0)
painting(background9  1280 bokeh   9 260818 7c1c3c d8842c)
painting(background10 1280 silk   10 031e26 0a5c5c 3cb088)
painting(background11 1280 waves  11 1e0834 70207c c8503c)
painting(background12 1280 nebula 12 03122c 0d4c8c 1cb0a0)
painting(background13 1280 rays   13 04163c 124aa0 28b0c0)
painting(background14 1280 aurora 14 100830 2c2c94 c03c9c)
painting(background15 1280 facets 15 140a3c 4a28a4 c03884)
painting(background16 1280 swirl  16 24081c 841c44 d07030)
painting(background17 1280 bokeh  17 03201e 0e6044 48b060)
painting(background18 1280 silk   18 070e38 1a3a98 38a0d8)

# The main menu adds a second copy of these to the first, which nearly doubles their brightness.
painting(bg1 1280 rays   21 0c0630 38167c 94307c)
painting(bg2 1280 swirl  22 030c2c 0c3080 1488a0)
painting(bg3 1280 bokeh  23 14062c 4c1270 a03858)
painting(bg4 1280 nebula 24 05082a 1c2480 8c2c88)
painting(bg5 1280 aurora 25 030c22 241c6c 0c8878)
painting(bg6 1280 silk   26 16041e 5c0e4c a04424)
painting(bg7 1280 rays   27 021420 06486c 2c9468)
painting(bg8 1280 swirl  28 10052a 441474 a02c60)
painting(bg9 1280 waves  29 050a2c 182c84 702c98)

painting(bgSpiral2  1280 spiral 0 141c58 8cc8ff ffffff)
painting(felt       1000 table  1 06401e 12783c 30a860)
painting(feltblue    500 felt   2 0c2460 1c4a9c 3c78d0)
painting(feltorange  500 felt   3 7c2c06 c05c14 e88c38)
painting(tileBG      100 quilt  0 0e0a38 2a2484 4c48c0)
