// SPDX-License-Identifier: MIT
/* Stand-in for the host library M4XLibs.dll: it only has to be loadable. */
int KsTestM4XLibsPresent(void) { return 1; }
