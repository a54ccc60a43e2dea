target_sources(zibos_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Base64Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimpleUtilsTest.cpp
)
