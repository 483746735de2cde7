# CMake generated Testfile for 
# Source directory: /work/main/src/platform
# Build directory: /work/main/build/debug/src/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build/debug/src/platform/test_platform_scene[1]_include.cmake")
