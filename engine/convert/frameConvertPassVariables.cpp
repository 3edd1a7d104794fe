// Variables the reader could not expand: their text is FrameMaker's to fill in (page numbers,
// dates, running heads, chapter titles) or their name has no definition in the document. The
// text is left out; the writer is told once per variable and document.
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"
#include "tokens/vdtMessages.h"

void frameConvertPass::Variable_Unexpanded(const bString& name) {
    // The pre-conversion runs over the same text before the conversion: it reports nothing.
    if (mPreConvert || !fTextIsContent() || !fTextIsVisible() ||
        mVariablesReported.fContains(name)) {
        return;
    }
    mVariablesReported.fInsert(name);
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(kMsgConvertVariableUnexpanded, name,
                                vdtMsg::sfShownPath(mDocument->FileInfo().basename())),
                1);
}
