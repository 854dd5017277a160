/* SPDX-License-Identifier: MIT */
/* Hosts of KSFONTMGR.dll see the interface's text as wchar_t, the library
   itself as char16_t (include/ksfontmgr/ks_char.h): both are 16-bit units,
   passed alike, but they give different C++ names. Each exported function
   that takes text is exported once more under the name a host's compiler
   asks for, as a jump to the library's own; cmake/windows.cmake keeps the
   library's own names out of the exports. Return types are not part of a
   name: only parameters count. The ExportedSymbols test fails when a
   function that takes text is missing here. */
    .macro host_name host, own
    .globl \host
    .def \host; .scl 2; .type 32; .endef
\host:
    jmp \own
    .endm

    .text
    host_name _ZN8KsStringC1EPKw, _ZN8KsStringC1EPKDs
    host_name _ZN8KsStringC2EPKw, _ZN8KsStringC2EPKDs
    host_name _ZNK8KsString7CompareEPKw, _ZNK8KsString7CompareEPKDs
    host_name _ZNK8KsString13CompareNoCaseEPKw, _ZNK8KsString13CompareNoCaseEPKDs
    host_name _ZNK8KsString4FindEPKw, _ZNK8KsString4FindEPKDs
    host_name _ZN8KsString9TrimRightEPKw, _ZN8KsString9TrimRightEPKDs
    host_name _ZN8KsString6AppendEPKwi, _ZN8KsString6AppendEPKDsi
    host_name _ZNK9KsFontKey15GetFontContoursERKwR8KsSArrayI8KsTArrayIdE15KsObjectStorageIS4_EEb, _ZNK9KsFontKey15GetFontContoursERKDsR8KsSArrayI8KsTArrayIdE15KsObjectStorageIS4_EEb
