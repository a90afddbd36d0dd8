# Build settings: CMake cache values that replace the compiled-in defaults of engine/Settings.cpp.
# Left empty, a setting keeps the default written in Settings.cpp, so the defaults live in one
# place. Include from src/CMakeLists.txt after the ludo_engine target.
set(LUDO_SETTING_MACROS LUDO_DEFAULT_COIN_PASSWORD LUDO_DEFAULT_COIN_SALT LUDO_DEFAULT_COIN_IV
    LUDO_DEFAULT_DEBUG_CODE)
set(LUDO_DEFAULT_COIN_PASSWORD "" CACHE STRING "PBKDF2 password of the coin balance (empty: built-in)")
set(LUDO_DEFAULT_COIN_SALT "" CACHE STRING "PBKDF2 salt of the coin balance, 8+ ASCII characters (empty: built-in)")
set(LUDO_DEFAULT_COIN_IV "" CACHE STRING "AES IV of the coin balance, 16 ASCII characters (empty: built-in)")
set(LUDO_DEFAULT_DEBUG_CODE "" CACHE STRING "Name that opens the debug tools (empty: built-in)")

foreach(macro IN LISTS LUDO_SETTING_MACROS)
  set(value "${${macro}}")
  if(NOT value STREQUAL "")
    # As a C string literal.
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp APPEND PROPERTY
                 COMPILE_DEFINITIONS "${macro}=\"${value}\"")
  endif()
endforeach()
