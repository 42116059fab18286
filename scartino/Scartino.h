#pragma once
// The control class Scartino: two path properties and the file services,
// offered through the dispatch interface _Scartino, plus a face the host
// can embed (ControlSurface).
#include "platform/component/Interfaces.h"

#include <QString>

#include <atomic>

namespace scartino {

class Scartino final : public component::Dispatch, public component::ControlSurface {
public:
    Scartino();

    // Unknown
    component::HResult QueryInterface(const component::Guid &iid, void **out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // Dispatch
    component::HResult GetTypeInfo(const component::TypeDesc **out) override;
    component::HResult GetIDsOfNames(const QString *names, int count, component::DispId *ids) override;
    component::HResult Invoke(component::DispId id, component::InvokeKind kind, component::Variant *args,
                              int argCount, component::Variant *result,
                              component::ErrorInfo *error) override;

    // ControlSurface
    QWidget *CreateSurface(QWidget *parent) override;

private:
    ~Scartino();

    component::HResult fail(int fileError, component::ErrorInfo *error) const;

    std::atomic<std::uint32_t> m_refs{1};
    // What the hidden labels Label1 and Label2 hold on the original form.
    QString m_infile;
    QString m_outfile;
};

} // namespace scartino
