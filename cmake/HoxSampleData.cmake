# The sample data a person needs to run the client and look at its pictures:
# the bitmap fonts drawn from a CJK outline font, and the word list.
find_package(Freetype REQUIRED)
# The drawing kit of the games' pictures and the action games' pictures:
# their own archives, the entries of the archives the board games share
# (which the interface pictures' tool writes whole), the falling people's
# figures of the decorations' and the martial arts' archives. It is compiled
# once and linked into every generator that draws with it.
add_library(hox_game_art OBJECT ${CMAKE_SOURCE_DIR}/devtools/sampledata/game_art.cpp
    ${CMAKE_SOURCE_DIR}/devtools/sampledata/figure_drawing.cpp
    ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_scenery.cpp
    ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_courtyard_games.cpp
    ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_catch_games.cpp
    ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_needle_games.cpp
    ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_table_action_games.cpp
    ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_item_pictures.cpp
    ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_pet_pictures.cpp)
target_link_libraries(hox_game_art PRIVATE testkit Freetype::Freetype)
# The generators are tools of the build, not code under test. In a sanitizer
# build their own drawing loops are compiled without the checks, and they run
# without the allocator's quarantine and leak check: the big pictures they
# allocate and free one after another made the quarantine's page recycling
# most of their time (the sprites: 29 CPU seconds, 12 without). The test kit
# and the client they call stay checked, and the tests check them.
set(HOX_RUN_GENERATOR "")
if(HOX_SANITIZE)
  file(GLOB HOX_SAMPLE_GENERATOR_SOURCES ${CMAKE_SOURCE_DIR}/devtools/sampledata/*.cpp)
  set_source_files_properties(${HOX_SAMPLE_GENERATOR_SOURCES} PROPERTIES COMPILE_OPTIONS -fno-sanitize=all)
  set(HOX_RUN_GENERATOR ${CMAKE_COMMAND} -E env
      ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0:max_malloc_fill_size=0)
endif()
# The generators run side by side and several write into the same folders,
# spelt in different cases as the client's own names are ("Dat\\Item3.dat",
# "dat\\KFAtr.dat"). A folder is found in any case once it exists, but two
# generators that both find it missing would make "Dat" and "dat" beside each
# other and split the tables between them. So one step makes the shared
# folders first, each spelt once, and every generator waits for it. The
# build tool makes the folder of a step's output as the output is spelt, so
# the outputs below spell their folders as this step does.
set(HOX_SAMPLE_DATA ${CMAKE_BINARY_DIR}/sampledata)
set(HOX_SAMPLE_FOLDERS ${HOX_SAMPLE_DATA}/folders.stamp)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_FOLDERS}
  COMMAND ${CMAKE_COMMAND} -DDATA=${HOX_SAMPLE_DATA}
          -DFOLDERS=dat,pic,role,font,Sound,cursor,FightDat,FightPic
          -P ${CMAKE_SOURCE_DIR}/cmake/HoxSampleFolders.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${HOX_SAMPLE_FOLDERS}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/HoxSampleFolders.cmake
  COMMENT "Making the sample data's folders")
add_executable(make_sample_fonts ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_fonts.cpp)
target_link_libraries(make_sample_fonts PRIVATE testkit Freetype::Freetype)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/font/tatpc1.jpc ${HOX_SAMPLE_DATA}/font/tatpc2.jpc
         ${HOX_SAMPLE_DATA}/font/tatpc1.twn ${HOX_SAMPLE_DATA}/font/tatpc2.twn
         ${HOX_SAMPLE_DATA}/dat/DirtyWord.Dat
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_fonts> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_fonts ${HOX_SAMPLE_FOLDERS}
  COMMENT "Drawing the sample bitmap fonts")
add_custom_target(sample_fonts ALL DEPENDS ${HOX_SAMPLE_DATA}/font/tatpc1.jpc)
# The text tests draw a line with the sample fonts into a picture to look at.
add_dependencies(text_tests sample_fonts)

# The start-up tables: items with their pictures, suit stones, NPCs, effects, daily-login gifts
# and the assistant's move-map list.
add_executable(make_sample_tables ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_tables.cpp $<TARGET_OBJECTS:hox_game_art>)
target_link_libraries(make_sample_tables PRIVATE testkit Freetype::Freetype)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/sample_tables.stamp
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_tables> ${HOX_SAMPLE_DATA}
  COMMAND ${CMAKE_COMMAND} -E touch ${HOX_SAMPLE_DATA}/sample_tables.stamp
  DEPENDS make_sample_tables ${HOX_SAMPLE_FOLDERS}
  COMMENT "Writing the sample start-up tables")
add_custom_target(sample_tables ALL DEPENDS ${HOX_SAMPLE_DATA}/sample_tables.stamp)
# The shell tests start the client's table loaders on the sample data.
add_dependencies(shell_tests sample_tables)

# The interface pictures (window frames, dialog backgrounds, buttons).
add_executable(make_sample_pictures ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_pictures.cpp $<TARGET_OBJECTS:hox_game_art>)
target_link_libraries(make_sample_pictures PRIVATE testkit Freetype::Freetype)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/pic/menu.mrg
         ${HOX_SAMPLE_DATA}/pic/king.mrg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_pictures> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_pictures ${HOX_SAMPLE_FOLDERS} sample_fonts ${HOX_SAMPLE_DATA}/font/tatpc1.jpc
  COMMENT "Drawing the sample interface pictures")
add_custom_target(sample_pictures ALL DEPENDS ${HOX_SAMPLE_DATA}/pic/menu.mrg)
# The engine tests draw a dialog from them into a picture to look at.
add_dependencies(engine_tests sample_pictures)

# The start-up files the program start checks and shows: the two archives of
# the expansion data at their minimum sizes (sparse) and the opening picture,
# drawn with the sample fonts.
add_executable(make_sample_startup ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_startup.cpp)
target_link_libraries(make_sample_startup PRIVATE testkit)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/pic/newinfo.mrg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_startup> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_startup ${HOX_SAMPLE_FOLDERS} sample_fonts ${HOX_SAMPLE_DATA}/font/tatpc1.jpc
  COMMENT "Writing the sample start-up files")
add_custom_target(sample_startup ALL DEPENDS ${HOX_SAMPLE_DATA}/pic/newinfo.mrg)
# The pictures of the login stage and of character creation, drawn with the
# sample fonts.
add_executable(make_sample_login ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_login.cpp)
target_link_libraries(make_sample_login PRIVATE testkit)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/pic/menu2.mrg ${HOX_SAMPLE_DATA}/backpic.jpg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_login> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_login ${HOX_SAMPLE_FOLDERS} sample_fonts ${HOX_SAMPLE_DATA}/font/tatpc1.jpc
  COMMENT "Drawing the sample login and creation pictures")
add_custom_target(sample_login ALL DEPENDS ${HOX_SAMPLE_DATA}/pic/menu2.mrg)
# The sound archive (a tone and a music piece) and the settings of the
# scenarios' character with music and sound effects on.
add_executable(make_sample_sounds ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_sounds.cpp)
target_link_libraries(make_sample_sounds PRIVATE testkit)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/Sound/Sounds.mrg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_sounds> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_sounds ${HOX_SAMPLE_FOLDERS}
  COMMENT "Writing the sample sounds")
add_custom_target(sample_sounds ALL DEPENDS ${HOX_SAMPLE_DATA}/Sound/Sounds.mrg)
# The engine tests play them on a fake output.
add_dependencies(engine_tests sample_sounds)
# The sprites: role palettes, a few drawn figures and creatures.
add_executable(make_sample_sprites ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_sprites.cpp $<TARGET_OBJECTS:hox_game_art>)
target_link_libraries(make_sample_sprites PRIVATE testkit Freetype::Freetype)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/role/boy01.pal
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_sprites> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_sprites ${HOX_SAMPLE_FOLDERS}
  COMMENT "Drawing the sample sprites")
add_custom_target(sample_sprites ALL DEPENDS ${HOX_SAMPLE_DATA}/role/boy01.pal)
# The sample tile map 1000: its ground, textures, pieces, objects and land.
add_executable(make_sample_map ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_map.cpp)
target_link_libraries(make_sample_map PRIVATE testkit)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/pic/MapMrg5.mrg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_map> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_map ${HOX_SAMPLE_FOLDERS}
  COMMENT "Drawing the sample tile map")
add_custom_target(sample_map ALL DEPENDS ${HOX_SAMPLE_DATA}/pic/MapMrg5.mrg)
# The sample scenes 1201 and 1299: their records, grounds and element pictures.
add_executable(make_sample_scenes ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_scenes.cpp)
target_link_libraries(make_sample_scenes PRIVATE testkit)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/pic/Scene2.mrg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_scenes> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_scenes ${HOX_SAMPLE_FOLDERS}
  COMMENT "Drawing the sample scenes")
add_custom_target(sample_scenes ALL DEPENDS ${HOX_SAMPLE_DATA}/pic/Scene2.mrg)
# The scene tests draw them into pictures to look at.
add_dependencies(scene_tests sample_map sample_sprites sample_scenes)
# The battle pictures and the scripted map 5601.
add_executable(make_sample_battle ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_battle.cpp)
target_link_libraries(make_sample_battle PRIVATE testkit)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/FightPic/FightPic.mrg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_battle> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_battle ${HOX_SAMPLE_FOLDERS}
  COMMENT "Writing the sample battle data")
add_custom_target(sample_battle ALL DEPENDS ${HOX_SAMPLE_DATA}/FightPic/FightPic.mrg)
# The map's decorations: weather, fog, arrows, traps, light masks, firework
# sparks and wish lanterns.
add_executable(make_sample_decorations ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_decorations.cpp $<TARGET_OBJECTS:hox_game_art>)
target_link_libraries(make_sample_decorations PRIVATE testkit Freetype::Freetype)
# A stamp, not the archives: the client makes an empty archive it misses.
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/sample_decorations.stamp
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_decorations> ${HOX_SAMPLE_DATA}
  COMMAND ${CMAKE_COMMAND} -E touch ${HOX_SAMPLE_DATA}/sample_decorations.stamp
  DEPENDS make_sample_decorations ${HOX_SAMPLE_FOLDERS}
  COMMENT "Drawing the sample decorations")
add_custom_target(sample_decorations ALL DEPENDS ${HOX_SAMPLE_DATA}/sample_decorations.stamp)
# The map objects of the sample scene 1201: NPCs and a creature round the
# world entry point.
add_executable(make_sample_events ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_events.cpp)
target_link_libraries(make_sample_events PRIVATE testkit)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/pic/NpcMrg3.mrg ${HOX_SAMPLE_DATA}/pic/EvtMrg3.mrg
         ${HOX_SAMPLE_DATA}/pic/TextMrg.mrg ${HOX_SAMPLE_DATA}/pic/TextMrg2.mrg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_events> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_events ${HOX_SAMPLE_FOLDERS}
  COMMENT "Writing the sample map objects, events and texts")
add_custom_target(sample_events ALL DEPENDS ${HOX_SAMPLE_DATA}/pic/NpcMrg3.mrg)
# The contests' NPCs on maps 1000, 2807 and 15044, added to the map objects and
# events make_sample_events writes (a stamp: the archives are theirs).
add_executable(make_sample_contests ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_contests.cpp)
target_link_libraries(make_sample_contests PRIVATE testkit)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/sample_contests.stamp
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_contests> ${HOX_SAMPLE_DATA}
  COMMAND ${CMAKE_COMMAND} -E touch ${HOX_SAMPLE_DATA}/sample_contests.stamp
  DEPENDS make_sample_contests ${HOX_SAMPLE_FOLDERS} sample_events ${HOX_SAMPLE_DATA}/pic/NpcMrg3.mrg
  COMMENT "Adding the sample contests' NPCs")
add_custom_target(sample_contests ALL DEPENDS ${HOX_SAMPLE_DATA}/sample_contests.stamp)
# The NPC scenario plays on the sample scene with the sample NPCs and draws
# frames to look at.
add_dependencies(world_tests sample_fonts sample_tables sample_pictures sample_sprites
                 sample_decorations sample_scenes sample_events sample_contests sample_map)
# The action mini-games' pictures of their own archives and their cursors.
add_executable(make_sample_minigames ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_minigames.cpp
                                     $<TARGET_OBJECTS:hox_game_art>)
target_link_libraries(make_sample_minigames PRIVATE testkit Freetype::Freetype)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/pic/DorvGame3.mrg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_minigames> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_minigames ${HOX_SAMPLE_FOLDERS}
  COMMENT "Drawing the sample mini-game pictures")
add_custom_target(sample_minigames ALL DEPENDS ${HOX_SAMPLE_DATA}/pic/DorvGame3.mrg)
# The board, tile and card games' pictures, drawn with the outline font: the
# two archives they share with the action mini-games are written whole here,
# after the mini-games' tool wrote its own.
add_executable(make_sample_table_games ${CMAKE_SOURCE_DIR}/devtools/sampledata/make_sample_table_games.cpp
               ${CMAKE_SOURCE_DIR}/devtools/sampledata/table_drawing.cpp
               ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_mahjong_pictures.cpp
               ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_board_pictures.cpp
               ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_four_seat_pictures.cpp
               ${CMAKE_SOURCE_DIR}/devtools/sampledata/sample_dice_pictures.cpp $<TARGET_OBJECTS:hox_game_art>)
target_link_libraries(make_sample_table_games PRIVATE testkit Freetype::Freetype)
add_custom_command(
  OUTPUT ${HOX_SAMPLE_DATA}/pic/Gamble1.mrg ${HOX_SAMPLE_DATA}/pic/Gamble2.mrg
         ${HOX_SAMPLE_DATA}/pic/GambleBG.mrg ${HOX_SAMPLE_DATA}/pic/GambleB2.mrg
         ${HOX_SAMPLE_DATA}/pic/GorpGame.mrg
  COMMAND ${HOX_RUN_GENERATOR} $<TARGET_FILE:make_sample_table_games> ${HOX_SAMPLE_DATA}
  DEPENDS make_sample_table_games ${HOX_SAMPLE_FOLDERS} ${HOX_SAMPLE_DATA}/pic/DorvGame3.mrg
  COMMENT "Drawing the sample board, tile and card games' pictures")
add_custom_target(sample_table_games ALL DEPENDS ${HOX_SAMPLE_DATA}/pic/Gamble1.mrg)
# Everything scripts/run.sh needs of the sample data folder.
add_custom_target(sample_data DEPENDS sample_fonts sample_tables sample_startup sample_pictures
                                      sample_login sample_sounds sample_sprites sample_map
                                      sample_scenes sample_battle sample_decorations sample_events
                                      sample_contests sample_minigames sample_table_games)
# The shell tests open every archive of the sample data as the client would.
add_dependencies(shell_tests sample_data)
# The client's own window on a virtual screen shows the opening picture of the
# sample data and closes cleanly.
add_test(NAME client_window
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/client_window_test.py
                 $<TARGET_FILE:hoxclient> ${HOX_SAMPLE_DATA})
set_tests_properties(client_window PROPERTIES SKIP_RETURN_CODE 77 LABELS display
                     RESOURCE_LOCK xvfb)
# The command line from a terminal: --help and --version print and end at
# once, an unknown option is named.
add_test(NAME client_options
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/client_options_test.py $<TARGET_FILE:hoxclient>)
set_tests_properties(client_options PROPERTIES LABELS unit)
# The whole program from its start to its exit: headless for 100 ticks, then
# in its window into the world through the local test gateway and closed;
# exit code 0, no sanitizer or heap report, the files of the close whole.
add_test(NAME client_exit
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/client_exit_test.py
                 $<TARGET_FILE:hoxclient> ${HOX_SAMPLE_DATA})
set_tests_properties(client_exit PROPERTIES LABELS display RESOURCE_LOCK xvfb)
# The agreement window on a virtual screen: disagreeing ends the start,
# agreeing goes on to the game window; its picture is left in the build tree.
add_test(NAME agreement_window
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/agreement_window_test.py
                 $<TARGET_FILE:hoxclient> ${HOX_SAMPLE_DATA} ${CMAKE_BINARY_DIR}/agreement_window.png)
set_tests_properties(agreement_window PROPERTIES SKIP_RETURN_CODE 77 LABELS display
                     RESOURCE_LOCK xvfb)
# The login stage's windows in the client's real window on a virtual screen,
# against the local test gateway; their pictures are left in the build tree.
add_test(NAME login_windows
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/login_windows_test.py
                 $<TARGET_FILE:hoxclient> ${HOX_SAMPLE_DATA} ${CMAKE_BINARY_DIR})
set_tests_properties(login_windows PROPERTIES SKIP_RETURN_CODE 77 LABELS display
                     RESOURCE_LOCK xvfb)
# The world stage in the client's real window, played against the local test
# gateway: the world map, a walk on the ground map, the town's house, the
# study window and the ground items; their pictures are left in the build tree.
foreach(name world_map world_walk town study ground_items)
  add_test(NAME ${name}_window
           COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/${name}_window_test.py
                   $<TARGET_FILE:hoxclient> ${HOX_SAMPLE_DATA} ${CMAKE_BINARY_DIR})
  set_tests_properties(${name}_window PROPERTIES SKIP_RETURN_CODE 77 LABELS display
                       RESOURCE_LOCK xvfb)
endforeach()
# The gallery of the window toolkit: its controls and windows drawn with the
# sample fonts and pictures into a picture to look at.
add_executable(make_gallery ${CMAKE_SOURCE_DIR}/devtools/gallery/make_gallery.cpp)
target_link_libraries(make_gallery PRIVATE testkit)
add_dependencies(make_gallery sample_fonts sample_pictures sample_tables)
add_test(NAME gallery
         COMMAND make_gallery ${HOX_SAMPLE_DATA} ${CMAKE_BINARY_DIR}/gallery.png)
set_tests_properties(gallery PROPERTIES LABELS unit)

# The battle tests leave a frame of the battle entry to look at, check the
# battle start fuzzer's seeds against the bodies they build, and draw battles
# with the sample battle pictures and sprites.
add_dependencies(battle_tests sample_battle sample_sprites)
# The skills tests leave frames of the study and practice windows to look at
# and read the sample martial-art tables.
add_dependencies(skills_tests sample_fonts sample_pictures sample_decorations sample_tables)
# The items tests leave frames of the composition windows to look at.
add_dependencies(items_tests sample_fonts sample_pictures)
# The own character's tests leave frames of the attribute, martial-arts and
# inner-power windows to look at.
add_dependencies(role_tests sample_fonts sample_pictures)
# The chat tests leave frames of the chat window and its pop-ups to look at.
add_dependencies(chat_tests sample_fonts sample_pictures)
# The frame tests leave frames of the control panel to look at; the jail
# escape scenario plays on the sample scene with its NPCs.
add_dependencies(frame_tests sample_fonts sample_pictures sample_startup sample_sprites
                 sample_scenes sample_events sample_contests sample_map)
# The inventory scenario shows the sample items in the item windows and
# leaves frames of them to look at.
add_dependencies(items_tests sample_fonts sample_tables sample_pictures)
# The social tests check the organisation windows' pictures of the sample data.
add_dependencies(social_tests sample_pictures)
# The results and services scenario shows the sample items, the mercenaries'
# figures and the windows' texts.
add_dependencies(social_tests sample_fonts sample_tables sample_sprites)
# The shop scenario buys and sells the sample items and leaves frames of the
# shop and material windows to look at.
add_dependencies(trade_tests sample_fonts sample_tables sample_pictures)
# The house plots' scenario plays on the sample village 21000 and draws its
# labels and the buy dialog.
add_dependencies(housing_tests sample_fonts sample_pictures sample_scenes)
# The quiz contest scenario leaves frames of the quiz, points, prize and
# deletion windows and announces the sample light.
add_dependencies(events_tests sample_fonts sample_pictures)
# The contest scenarios draw the sample windows and items and press the
# contests' NPCs of the sample maps; the war mode's read the sample hero
# tables and shop.
add_dependencies(contests_tests sample_fonts sample_pictures sample_tables sample_sprites sample_scenes
                 sample_events sample_contests sample_map)

# No character in the frames the tests leave is drawn as the marker box of a
# look without a figure. It reads the frames once every test program's shards
# (fixture set-ups, so that they run with it) and the window tests (when they
# run too) have written them.
get_property(hox_frame_writers DIRECTORY PROPERTY TESTS)
list(FILTER hox_frame_writers INCLUDE REGEX "\\.shard[0-9]+$")
set_tests_properties(${hox_frame_writers} PROPERTIES FIXTURES_SETUP saved_frames)
add_test(NAME marker_frames
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/marker_frames.py ${CMAKE_BINARY_DIR})
set_tests_properties(marker_frames PROPERTIES LABELS unit FIXTURES_REQUIRED saved_frames
                     DEPENDS "login_windows;world_map_window;world_walk_window;town_window;study_window;ground_items_window")
# The frames drawn from the sample data (the action games' of the games
# tests, the windows' of the scenario tests) show none of the tests' test
# pattern, and the listed windows' texts stand out from their pictures.
add_test(NAME sample_frames
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/sample_frames.py ${CMAKE_BINARY_DIR})
set_tests_properties(sample_frames PROPERTIES LABELS unit FIXTURES_REQUIRED saved_frames)
# The check itself, on written test patterns and texts.
add_test(NAME sample_frames_checker
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/sample_frames_test.py)
set_tests_properties(sample_frames_checker PROPERTIES LABELS unit)
# The count itself, on drawn boxes and written pictures.
add_test(NAME marker_frames_counter
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/marker_frames_test.py)
set_tests_properties(marker_frames_counter PROPERTIES LABELS unit)
# The whole sample data folder within its budget of 116 MB (sparse files by
# the blocks they hold, hard links once): about 112 MB since the board, card
# and action games and the items have pictures of their own.
add_test(NAME sample_data_size
         COMMAND ${HOX_PYTHON} ${CMAKE_SOURCE_DIR}/devtools/sample_data_size.py ${HOX_SAMPLE_DATA} 116)
set_tests_properties(sample_data_size PROPERTIES LABELS unit)
# The home furniture scenario draws the own man on the sample house floor;
# the house windows and stall scenarios show the sample items.
add_dependencies(housing_tests sample_sprites sample_tables)
# The event messages loopback draws the sample windows, items and sparks;
# the sample game frames draw the action games from the sample data.
add_dependencies(games_tests sample_fonts sample_tables sample_pictures sample_decorations sample_minigames)
# The composed scenarios (the scene's and the stage's tests that drive several
# feature folders together) play on the sample scenes, tables and data; the
# shark games' scenarios draw the sample windows and game pictures; the
# event messages' end to end runs on the sample fonts and pictures.
add_dependencies(compose_tests sample_map sample_sprites sample_scenes sample_tables sample_data sample_fonts
                 sample_pictures sample_minigames)
# The scene's mini-game mode plays on the sample scene and its sprites.
add_dependencies(games_tests sample_map sample_sprites sample_scenes)
# The composed battle, item-use, dice and trade cases draw the sample fonts,
# pictures and battle data; the contests' war windows play in the sample
# battle; the pets' race room sits in the control panel's sample frame; the
# tools' login and game tick cases read the sample tables and data.
add_dependencies(compose_tests sample_fonts sample_pictures sample_battle sample_decorations sample_minigames)
add_dependencies(contests_tests sample_battle)
add_dependencies(pets_tests sample_fonts sample_pictures sample_startup sample_sprites sample_scenes sample_events
                 sample_contests sample_map)
add_dependencies(tools_tests sample_tables sample_data)
