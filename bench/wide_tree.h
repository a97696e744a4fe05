// The tree the clear benchmarks that compare two ways of clearing build.
#pragma once

#include <string>

namespace sweepling::bench {

// 1,000 folders ten to a level-one folder below `root`, 100 small files
// (1 to 16 bytes) in each: 100,000 files in all.
void BuildWideTree(const std::string& root);

}  // namespace sweepling::bench
