#pragma once
// What each fuzz target offers the deterministic driver besides LLVMFuzzerTestOneInput: the
// well-formed inputs its mutations start from, and the bytes a mutation likes to insert.
#include <string>
#include <vector>

#include "core/Writers.h"

std::vector<ag::Bytes> fuzzSeeds();
// Characters that mean something to the reader (digits, separators...).
std::string fuzzAlphabet();
