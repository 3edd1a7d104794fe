// vdtMacroRecord: one parsed macro as the parser hands it to the macro table and to the
// processor: its name without the sigil, its id and kind, its parameters and its expressions,
// each in written order.
#pragma once

#include "bString.h"
#include "bTypedContainers.h"
#include "vdtMacroInfo.h"
#include "vdtSlistvdtExpression.h"

class vdtMacroRecord {
  public:
    vdtMacroRecord() = default;
    vdtMacroRecord(const bString& name, vdtMacroInfo::MacroID id, vdtMacroInfo::MacroInfoType kind)
        : name_(name), id_(id), kind_(kind) {}
    vdtMacroRecord(const vdtMacroRecord&) = default;
    vdtMacroRecord& operator=(const vdtMacroRecord&) = default;
    virtual ~vdtMacroRecord() = default;

    const bString& aName() const { return name_; }
    bString& aName() { return name_; }
    vdtMacroInfo::MacroID aID() const { return id_; }
    vdtMacroInfo::MacroID& aID() { return id_; }
    vdtMacroInfo::MacroInfoType aType() const { return kind_; }
    vdtMacroInfo::MacroInfoType& aType() { return kind_; }
    const bSlistbString& aParameters() const { return parameters_; }
    bSlistbString& aParameters() { return parameters_; }
    // The parameter at `at`, counted from 0; the empty text where the macro has none.
    const bString& aParameter(std::size_t at) const {
        return at < parameters_.entries() ? *static_cast<const bString*>(parameters_.at(at))
                                          : bString::nullString();
    }
    const vdtSlistvdtExpression& aExpressions() const { return expressions_; }
    vdtSlistvdtExpression& aExpressions() { return expressions_; }

  private:
    bString name_;
    vdtMacroInfo::MacroID id_ = vdtMacroInfo::eNoMacro;
    vdtMacroInfo::MacroInfoType kind_ = vdtMacroInfo::Normal;
    bSlistbString parameters_;
    vdtSlistvdtExpression expressions_;
};
