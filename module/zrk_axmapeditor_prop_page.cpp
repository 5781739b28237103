/*
 * Implements the control's property page as a reference-counted object that answers only IUnknown.
 * New and Create make pages for the control and for the class factory. The page deletes itself
 * when its count reaches zero. ShowFrame wraps the page's dialog in a tabbed frame with OK and
 * Cancel and runs it modally.
 */
#include "module/zrk_axmapeditor_prop_page.h"

#include "qt/qt_convert.h"
#include "qt/qt_dialog.h"
#include "resources/module_dialogs.h"

#include "platform/codes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zrk {

using platform::HRESULT;

CZRKAXMapEditorPropPage::CZRKAXMapEditorPropPage() : m_template(LoadPropertyPageTemplate()) {}

// The page starts at count zero; this AddRef makes it 1, and Adopt hands that reference to the
// result.
platform::ComPtr<CZRKAXMapEditorPropPage> CZRKAXMapEditorPropPage::New() {
    auto* page = new CZRKAXMapEditorPropPage();
    page->AddRef();
    return platform::ComPtr<CZRKAXMapEditorPropPage>::Adopt(page);
}

// The temporary ComPtr drops its reference after the query, so a page that does not answer `iid`
// is deleted at once.
HRESULT CZRKAXMapEditorPropPage::Create(const platform::IID& iid, void** object) {
    return New()->QueryInterface(iid, object);
}

HRESULT CZRKAXMapEditorPropPage::QueryInterface(const platform::IID& iid, void** object) {
    if (object == nullptr)
        return platform::E_POINTER;
    *object = nullptr;
    if (iid != platform::IID_IUnknown)
        return platform::E_NOINTERFACE;
    *object = static_cast<platform::IUnknown*>(this);
    AddRef();
    return platform::S_OK;
}

platform::ULONG CZRKAXMapEditorPropPage::AddRef() {
    return ++m_references;
}

platform::ULONG CZRKAXMapEditorPropPage::Release() {
    const platform::ULONG count = --m_references;
    if (count == 0)
        delete this;
    return count;
}

// The page is the dialog built from its template, shown as the frame's one tab, as a property
// frame shows its pages.
int32_t CZRKAXMapEditorPropPage::ShowFrame(QWidget* owner) {
    // On the heap: an owner that goes while the frame is open takes the frame with it.
    QPointer<QDialog> frame = new QDialog(owner);
    frame->setWindowTitle(
        platform::ToQString(LoadModuleString(kControlTypeNameString) + u" Properties"));
    auto* tabs = new QTabWidget(frame);
    // Built without a parent and then reparented by addTab. The Qt::Widget flag makes it sit
    // inside the tab rather than open as a window of its own.
    auto* page = new platform::QtDialog(nullptr, m_template, m_handler);
    page->setWindowFlags(Qt::Widget);
    tabs->addTab(page, platform::ToQString(m_template.caption));
    auto* buttons = new QDialogButtonBox(frame);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, frame, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, frame, &QDialog::reject);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // The frame takes the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const int result = frame->exec();
    // Deleting through the QPointer does nothing when the owner has already taken the frame.
    delete frame;
    return result == QDialog::Accepted ? platform::DialogResult::Ok
                                       : platform::DialogResult::Cancel;
}

} // namespace zrk
