#pragma once
// One Python of the test program that has imported ezdxf and runs each script the tests give it
// in a forked copy of itself. A fresh Python spends most of a short script's time starting and
// importing ezdxf; the copy starts where the import left off and ends with the script, so no
// script sees what another did. Each run gets the caller's folder and environment, its own
// output files and the exit code a fresh Python would have given.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// The Python side: a line of JSON a script in, the exit code back on a line of its own. What the
// script prints goes to the files named in its line, never to the lines that talk to the tests.
inline const char* VDxfPythonServerScript()
{
    return R"PY(
import ctypes, json, os, sys, traceback
try:
    import ezdxf
    have = True
except Exception:
    have = False
talk = os.fdopen(os.dup(1), 'w')
print(json.dumps({'ezdxf': have}), file=talk, flush=True)
for line in sys.stdin:
    job = json.loads(line)
    pid = os.fork()
    if pid == 0:
        rc = 0
        try:
            # The copy ends with the server, as a script ends with its Python when the tests kill it.
            ctypes.CDLL(None).prctl(1, 9)
            talk.close()
            os.dup2(os.open(os.devnull, os.O_RDONLY), 0)
            os.dup2(os.open(job['out'], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), 1)
            os.dup2(os.open(job['err'], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), 2)
            os.chdir(job['cwd'])
            os.environ.clear()
            os.environ.update(job['env'])
            argv = job['argv']
            scope = {'__name__': '__main__', '__builtins__': __builtins__}
            if argv[0] == '-m':
                import runpy
                sys.argv = ['-m'] + argv[2:]
                sys.path[0] = os.getcwd()
                runpy.run_module(argv[1], run_name='__main__', alter_sys=True)
                raise SystemExit(0)
            if argv[0] == '-c':
                source, name, sys.argv = argv[1], '<string>', ['-c'] + argv[2:]
                sys.path[0] = ''
            else:
                with open(argv[0], 'rb') as f:
                    source = f.read()
                name, sys.argv = argv[0], list(argv)
                scope['__file__'] = name
                sys.path[0] = os.path.dirname(os.path.abspath(name))
            exec(compile(source, name, 'exec'), scope)
        except SystemExit as e:
            if e.code is None:
                rc = 0
            elif isinstance(e.code, int):
                rc = e.code
            else:
                print(e.code, file=sys.stderr)
                rc = 1
        except BaseException:
            traceback.print_exc()
            rc = 1
        try:
            sys.stdout.flush()
            sys.stderr.flush()
        except BaseException:
            pass
        os._exit(rc & 0xff)
    _, status = os.waitpid(pid, 0)
    print(json.dumps({'code': os.waitstatus_to_exitcode(status)}), file=talk, flush=True)
)PY";
}

class VDxfPythonServer {
public:
    struct Result {
        int code = -1;
        QByteArray out, err;
    };

    // The program's server, started at the first call; null where the Python cannot be started.
    static VDxfPythonServer* Get(const QString& python)
    {
        static std::unique_ptr<VDxfPythonServer> server;
        static bool tried = false;
        if (!tried && QCoreApplication::instance()) {
            tried = true;
            auto made = std::unique_ptr<VDxfPythonServer>(new VDxfPythonServer(python));
            if (made->m_started) {
                server = std::move(made);
                // Ended with the application, while the process machinery is still there.
                QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { server.reset(); });
            }
        }
        return server.get();
    }

    bool HasEzdxf() const { return m_ezdxf; }

    // The script (its file, "-c" and its text, or "-m" and its module) with its arguments; empty
    // when the server has gone or the arguments ask for more, so that the caller runs them itself.
    std::optional<Result> Run(const QStringList& argv, int timeoutMs)
    {
        if (!m_started || m_process.state() != QProcess::Running) return std::nullopt;
        const QString first = argv.value(0);
        const bool named = first == QLatin1String("-c") || first == QLatin1String("-m");
        if (first.isEmpty() || (first.startsWith(QLatin1Char('-')) && !named) || (named && argv.size() < 2))
            return std::nullopt;
        QJsonObject env;
        const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
        for (const QString& key : system.keys()) env.insert(key, system.value(key));
        const QString out = m_dir.filePath(QStringLiteral("out")), err = m_dir.filePath(QStringLiteral("err"));
        QJsonObject job{{"argv", QJsonArray::fromStringList(argv)},
                        {"cwd", QDir::currentPath()},
                        {"env", env},
                        {"out", out},
                        {"err", err}};
        m_process.write(QJsonDocument(job).toJson(QJsonDocument::Compact) + '\n');
        const std::optional<QJsonObject> reply = ReadLine(timeoutMs);
        if (!reply) {
            // A server that died leaves the script to run on its own; a script that hangs takes
            // the server with it, as it would have taken its Python.
            const bool died = m_process.state() != QProcess::Running;
            m_process.kill();
            m_process.waitForFinished();
            m_started = false;
            if (died) return std::nullopt;
            return Result{};
        }
        Result r;
        const int code = reply->value(QStringLiteral("code")).toInt(-1);
        r.code = code < 0 ? -1 : code;
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }

    ~VDxfPythonServer()
    {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    VDxfPythonServer(const VDxfPythonServer&) = delete;
    VDxfPythonServer& operator=(const VDxfPythonServer&) = delete;

private:
    explicit VDxfPythonServer(const QString& python)
    {
        if (!m_dir.isValid()) return;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(python, {QStringLiteral("-c"), QString::fromUtf8(VDxfPythonServerScript())});
        if (!m_process.waitForStarted(10000)) return;
        const std::optional<QJsonObject> hello = ReadLine(60000);
        if (!hello) {
            m_process.kill();
            m_process.waitForFinished();
            return;
        }
        m_ezdxf = hello->value(QStringLiteral("ezdxf")).toBool();
        m_started = true;
    }

    std::optional<QJsonObject> ReadLine(int timeoutMs)
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(timeoutMs)) return std::nullopt;
        const QJsonDocument doc = QJsonDocument::fromJson(m_process.readLine());
        if (!doc.isObject()) return std::nullopt;
        return doc.object();
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    bool m_started = false;
    bool m_ezdxf = false;
};
