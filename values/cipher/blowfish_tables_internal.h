// The cipher's initial tables: the P-array and the four S-boxes (S-box k at
// words 256k to 256k + 255), which the key schedule starts from.
#pragma once
#include <cstdint>

extern const uint32_t kBlowfishInitialP[18];
extern const uint32_t kBlowfishInitialS[1024];
