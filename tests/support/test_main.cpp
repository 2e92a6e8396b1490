// Test entry: no test may ever block on a dialog, so messages go to stderr unless a test
// records them.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"

int main(int argc, char** argv) {
  plat::setMessageSink(plat::messageToStderr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
