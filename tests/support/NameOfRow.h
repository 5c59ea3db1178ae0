#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each instance of a parameterised test after its row's `name`, so a failure reads as the row it came
// from. Defined out here because a lambda written inside INSTANTIATE_TEST_SUITE_P shadows the macro's own names.
struct NameOfRow {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return std::string(row.param.name);
  }
};
