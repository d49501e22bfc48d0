#pragma once
// A number that moves whenever any list of the process links or unlinks a record, so that a
// cache built over the records of a list can tell that the list may have changed.

unsigned long long VListGetChangeNo();
