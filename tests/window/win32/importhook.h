// Puts another function in the place of one that the test program imports
// by name from a DLL, while the object lives: every call of the program's
// own code (the form and its toolkit are linked into it) reaches the
// stand-in. For the faults that only a lack of memory brings.
#pragma once

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

class importhook {
public:
    importhook(const char* name, const void* standin)
    {
        auto* base = reinterpret_cast<unsigned char*>(::GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
        for (; imports.VirtualAddress && dll->Name && !slot_; ++dll) {
            // the names (the lookup table) beside the addresses the loader wrote
            const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
            auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
            for (std::size_t i = 0; dll->OriginalFirstThunk && names[i].u1.AddressOfData; ++i) {
                if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal))
                    continue;
                const auto* byname = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names[i].u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byname->Name), name) == 0) {
                    slot_ = reinterpret_cast<void**>(&addresses[i].u1.Function);
                    break;
                }
            }
        }
        if (!slot_)
            throw std::runtime_error(std::string("the program imports no ") + name);
        original_ = *slot_;
        put(const_cast<void*>(standin));
    }
    ~importhook() { put(original_); }
    importhook(const importhook&) = delete;
    importhook& operator=(const importhook&) = delete;

    // The function in its own place, for a stand-in that passes calls on.
    void* original() const { return original_; }

private:
    void put(void* function)
    {
        DWORD was;
        ::VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &was);
        *slot_ = function;
        ::VirtualProtect(slot_, sizeof *slot_, was, &was);
        ::FlushInstructionCache(::GetCurrentProcess(), slot_, sizeof *slot_);
    }

    void** slot_ = nullptr;
    void* original_ = nullptr;
};
