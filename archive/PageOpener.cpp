#include "archive/PageOpener.h"

#include "component/ComponentHost.h"

namespace archive {

namespace {
constexpr const char16_t *kFileClass = u"{E94E33D2-4865-11D4-9E89-99E09B06C83E}";
constexpr int kExecute = 0x6003000D;
} // namespace

struct PageOpener::Instance {
    component::Object object;
};

PageOpener::PageOpener()
{
    const auto clsid = component::Guid::parse(kFileClass);
    component::Object object = component::createObject(*clsid, &m_error);
    if (object)
        m_instance = std::make_unique<Instance>(Instance{std::move(object)});
}

void PageOpener::open(const QString &file)
{
    if (!m_instance)
        return; // without the library the page button does nothing
    // Late bound by dispatch identifier; the control reports nothing back.
    m_instance->object.invoke(component::DispId(kExecute), {component::Variant(file)});
}

PageOpener::~PageOpener() = default;

bool PageOpener::isLoaded() const
{
    return m_instance != nullptr;
}

} // namespace archive
