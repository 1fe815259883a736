# The package's changelog names the project's version in its first entry.
#   cmake -DCHANGELOG=<file> -DVERSION=<x.y.z> -P ChangelogVersion.cmake
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
if(NOT first MATCHES "^torvek \\(${VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${first}\", not version ${VERSION}")
endif()
