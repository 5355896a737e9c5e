# korvane_account_records: the Qt-free account records. Included by this folder's CMakeLists.txt
# and by the Windows cross build, which finds nlohmann's header-only library in its own way.
add_library(korvane_account_records STATIC
    ${CMAKE_CURRENT_LIST_DIR}/account_record.cpp ${CMAKE_CURRENT_LIST_DIR}/account_record.h
    ${CMAKE_CURRENT_LIST_DIR}/account_timer_delay.cpp ${CMAKE_CURRENT_LIST_DIR}/account_timer_delay.h
)
target_link_libraries(korvane_account_records PUBLIC korvane_integration_core nlohmann_json::nlohmann_json)
set_target_properties(korvane_account_records PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
korvane_set_warnings(korvane_account_records)
