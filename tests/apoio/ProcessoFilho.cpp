// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/ProcessoFilho.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <sys/wait.h>

// Starts a program with fork and exec and follows its end through waitpid. rodando polls without
// blocking and, once the program has ended, keeps its status in estado and sets terminou;
// terminouBem and the destructor both wait by calling it repeatedly.
extern char** environ;

namespace {

// A null-terminated array of pointers into textos, which must outlive it.
std::vector<char*> ponteiros(std::vector<QByteArray>& textos)
{
    std::vector<char*> lista;
    for (QByteArray& texto : textos)
        lista.push_back(texto.data());
    lista.push_back(nullptr);
    return lista;
}

}  // namespace

ProcessoFilho::ProcessoFilho(const QString& programa, const QStringList& argumentos, const QStringList& ambiente,
                             const QString& saida)
{
    // Everything the child needs is built before the fork: between fork and
    // exec a threaded process may only make async-signal-safe calls.
    std::vector<QByteArray> textosArgumentos{programa.toLocal8Bit()};
    for (const QString& argumento : argumentos)
        textosArgumentos.push_back(argumento.toLocal8Bit());
    std::vector<QByteArray> textosAmbiente;
    for (const QString& variavel : ambiente)
        textosAmbiente.push_back(variavel.toLocal8Bit());
    // Marks where the caller's entries end, since inherited ones are appended to the same vector
    // below.
    const std::size_t proprias = textosAmbiente.size();
    // Inherited variables that ambiente sets again are left out.
    for (char** variavel = environ; *variavel; ++variavel) {
        const QByteArray herdada(*variavel);
        // The '=' stays in the name, so an inherited PATH= is not taken as replaced by a caller's
        // PATHX=1.
        const QByteArray nome = herdada.left(herdada.indexOf('=') + 1);
        if (std::none_of(textosAmbiente.begin(), textosAmbiente.begin() + proprias,
                         [&nome](const QByteArray& propria) { return propria.startsWith(nome); }))
            textosAmbiente.push_back(herdada);
    }
    // Taken once both lists are complete, as the arrays point into the bytes of their elements.
    std::vector<char*> argv = ponteiros(textosArgumentos);
    std::vector<char*> envp = ponteiros(textosAmbiente);
    const QByteArray arquivoSaida = saida.isEmpty() ? QByteArray("/dev/null") : saida.toLocal8Bit();

    pid = fork();
    if (pid == 0) {
        // Descriptors 1 and 2 survive exec, so the program inherits these redirections.
        dup2(open(arquivoSaida.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only when exec fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and 127 makes terminouBem answer false.
        _exit(127);
    }
}

ProcessoFilho::~ProcessoFilho()
{
    if (!rodando())
        return;
    kill(pid, SIGTERM);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (rodando() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (rodando()) {
        kill(pid, SIGKILL);
        // Blocks until the killed program is reaped, so no zombie is left.
        waitpid(pid, nullptr, 0);
    }
}

bool ProcessoFilho::rodando()
{
    // pid is -1 when fork failed. Once reaped, the number may belong to another process, so it is
    // not waited for again.
    if (pid <= 0 || terminou)
        return false;
    // With WNOHANG, waitpid gives 0 while the program runs and its pid once it has ended, which
    // also reaps it.
    terminou = waitpid(pid, &estado, WNOHANG) == pid;
    return !terminou;
}

bool ProcessoFilho::terminouBem(int limiteMs)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
    while (rodando() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // False also when a signal ended the program or the limit passed; in the latter case it goes
    // on running.
    return terminou && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

pid_t ProcessoFilho::processo() const
{
    return pid;
}
