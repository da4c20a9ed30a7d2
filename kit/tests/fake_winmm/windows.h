// The few Windows types and calls the kit's waveOut output uses, for building it natively
// against the fake device in fake_winmm.cpp. Only the host tests put this folder on the
// include path; the Windows build compiles the same source against the real headers.
#pragma once

#include <cstdint>

typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uintptr_t DWORD_PTR;
typedef unsigned int UINT;
typedef char* LPSTR;

void OutputDebugStringA(const char* text);
