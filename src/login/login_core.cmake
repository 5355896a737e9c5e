# korvane_login_core: the Qt-free login sequence. Included by this folder's CMakeLists.txt and by
# the Windows cross build.
add_library(korvane_login_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/account_launch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/close_all_games.cpp ${CMAKE_CURRENT_LIST_DIR}/close_all_games.h
    ${CMAKE_CURRENT_LIST_DIR}/dialog_detection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/launch_context.cpp ${CMAKE_CURRENT_LIST_DIR}/launch_context.h
    ${CMAKE_CURRENT_LIST_DIR}/launch_queue.cpp ${CMAKE_CURRENT_LIST_DIR}/launch_queue.h
    ${CMAKE_CURRENT_LIST_DIR}/login_host.h
    ${CMAKE_CURRENT_LIST_DIR}/login_sequence.cpp ${CMAKE_CURRENT_LIST_DIR}/login_sequence.h
    ${CMAKE_CURRENT_LIST_DIR}/password_submission.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_fields.h
    ${CMAKE_CURRENT_LIST_DIR}/scheduler.h
    ${CMAKE_CURRENT_LIST_DIR}/sleep_chain.cpp
)
target_link_libraries(korvane_login_core PUBLIC korvane_account_records korvane_integration_core)
set_target_properties(korvane_login_core PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
korvane_set_warnings(korvane_login_core)
