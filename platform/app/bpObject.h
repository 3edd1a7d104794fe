// Results of building objects whose members live in a member dictionary.
#pragma once

struct bpObject {
    // 0 failed, 1 built, 2 built with some members found and some created with defaults.
    enum ConstructMessage { eConstructFailed = 0, eConstructComplete = 1, eConstructDefaulted = 2 };
    // 0 failed, 1 the member existed with the right class, 2 the member was created.
    enum AddAggregateMessage { eAddFailed = 0, eAddExisted = 1, eAddCreated = 2 };
};
