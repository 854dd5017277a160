// SPDX-License-Identifier: MIT
#include "freetype/ft_errors.h"

namespace ks::ft {
namespace {

struct ErrorName {
    FT_Error code;
    const char* name;
};

#define KS_FT_ERROR_NAME(e) #e
#define KS_FT_ERROR_EXPANDED(e) KS_FT_ERROR_NAME(e)

// FreeType's error list, expanded once more with the macro names kept.
#undef FTERRORS_H_
#define FT_ERROR_START_LIST constexpr ErrorName kErrorNames[] = {
#define FT_ERRORDEF(e, v, s) {v, KS_FT_ERROR_EXPANDED(e)},
#define FT_ERROR_END_LIST \
    }                     \
    ;
#include FT_ERRORS_H

}  // namespace

const char* FreeTypeErrorName(FT_Error error) {
    for (const ErrorName& entry : kErrorNames)
        if (entry.code == error) return entry.name;
    return "FT_Err_?";
}

}  // namespace ks::ft
