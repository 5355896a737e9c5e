#include "app/single_instance.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace korvane::app {

namespace {

// One key per folder, however it is spelt (a link, a step out and back); case-blind only where
// the file system is.
QString identity_of(const QString& folder)
{
    const QFileInfo info(folder);
    const QString path = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
#ifdef Q_OS_WIN
    return path.toCaseFolded();
#else
    return path;
#endif
}

} // namespace

SingleInstance::SingleInstance(const QStringList& folders, QObject* parent, const UnansweredKnock& after_unanswered)
    : QObject(parent)
{
    // Taken in one order by every start: two starts that share two folders never each hold one and
    // wait for the other's.
    std::vector<std::pair<QString, QString>> named;
    for (const QString& folder : folders)
        named.emplace_back(identity_of(folder), folder);
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    named.erase(std::unique(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        named.end());

    bool anyUnguarded = named.empty();
    for (const auto& [name, folder] : named) {
        auto guard = std::make_unique<FolderGuard>(folder, after_unanswered);
        const Standing standing = guard->standing();
        if (standing == Standing::already_running) {
            // The folders taken so far go back at once; only the refused one stays, to ask for the window.
            let_go_of_guards();
            m_guards.push_back(std::move(guard));
            m_standing = Standing::already_running;
            return;
        }
        anyUnguarded = anyUnguarded || standing == Standing::unguarded;
        m_guards.push_back(std::move(guard));
    }
    m_standing = anyUnguarded ? Standing::unguarded : Standing::first;
}

SingleInstance::~SingleInstance()
{
    let_go_of_guards();
}

void SingleInstance::let_go_of_guards()
{
    while (!m_guards.empty())
        m_guards.pop_back();
}

void SingleInstance::on_window_asked(const std::function<void()>& bring_forward)
{
    if (m_standing == Standing::already_running)
        return;
    for (const auto& guard : m_guards)
        guard->on_window_asked(bring_forward);
}

void SingleInstance::ask_for_window()
{
    if (m_standing == Standing::already_running)
        m_guards.back()->ask_for_window();
}

} // namespace korvane::app
