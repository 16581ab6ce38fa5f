// The rows of one kind in the check data of the navigator's day
// (tests/data/nautical_check_2027-06-21.tsv, written by
// tools/nautical_check.py from DE405 and ERFA): tab-separated fields, every
// row padded to eight fields, comment lines skipped.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Row = std::vector<std::string>;

inline std::vector<Row> CheckRows(const std::string& kind) {
  std::ifstream in(CT_TEST_DATA "/nautical_check_2027-06-21.tsv");
  EXPECT_TRUE(in.good());
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    Row row;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) row.push_back(field);
    while (row.size() < 8) row.push_back("");
    if (row[0] == kind) rows.push_back(row);
  }
  return rows;
}
