# The one test of a build configured without GoogleTest.
message(FATAL_ERROR "The tests need GoogleTest. On Debian: apt-get install "
  "libgtest-dev, then configure the build again.")
