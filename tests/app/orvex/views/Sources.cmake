target_sources(zibos_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartUpTest.cpp
)
