// Everything a host compiles against.
#ifndef KSFONTMGR_KSFONTMGR_H
#define KSFONTMGR_KSFONTMGR_H

#include "c_ptr.h"
#include "callbacks.h"
#include "export.h"
#include "failures.h"
#include "font_key.h"
#include "font_resolution.h"
#include "font_scan.h"
#include "font_types.h"
#include "fontlib.h"
#include "ks_array.h"
#include "ks_font.h"
#include "ks_string.h"

#endif
