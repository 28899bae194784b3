// Method resolution and calls of JniInterop.
#include "engine/java/jni/JniInterop.h"

#include "engine/java/JavaSignature.h"
#include "engine/java/jni/JniContext.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {
// Local references one call may need besides its string arguments.
constexpr jint FrameSlack = 16;
// Up to 16 arguments sit in a fixed array inside CallArgs; the 17th moves the whole list to the
// heap.
constexpr std::size_t InlineArgs = 16;

// The method cache key under construction. One per thread needs no lock and keeps its capacity
// from call to call.
thread_local std::string t_key;

// Letters for cache keys only. 'T' and 'O' are not JNI codes: they keep strings and other objects
// apart, where JNI would use 'L' for both.
char KindCode(JavaType type) {
    switch (type) {
    case JavaType::Void:
        return 'V';
    case JavaType::Int:
        return 'I';
    case JavaType::Long:
        return 'J';
    case JavaType::Boolean:
        return 'Z';
    case JavaType::String:
        return 'T';
    case JavaType::Object:
        return 'O';
    }
    return '?';
}

// A Void request accepts any method and drops its result. Otherwise the kinds must match without
// widening: a method returning short does not satisfy Int. A String result also satisfies Object,
// but not the other way round.
bool ResultFits(const JniMethodId& method, JavaType wanted) {
    switch (wanted) {
    case JavaType::Void:
        return true;
    case JavaType::Int:
        return method.returns == 'I';
    case JavaType::Long:
        return method.returns == 'J';
    case JavaType::Boolean:
        return method.returns == 'Z';
    case JavaType::String:
        return method.returns == 'L' && method.returnsString;
    case JavaType::Object:
        return method.returns == 'L';
    }
    return false;
}

// The return code of an explicit signature: the character after ')', 'L' for arrays too.
JniMethodId FromSignature(jmethodID id, std::string_view signature) {
    // For example "(I)[J" gives 'L' without the string flag, "()Ljava/lang/String;" gives 'L' with
    // it, and "(I)V" stays 'V'.
    JniMethodId method{id, 'V', false};
    const std::size_t close = signature.find(')');
    if (close != std::string_view::npos && close + 1 < signature.size()) {
        const char code = signature[close + 1];
        method.returns = code == '[' ? 'L' : code;
        method.returnsString = signature.substr(close + 1) == "Ljava/lang/String;";
    }
    return method;
}

// A null object counts too, since its kind is still Object.
bool HasObjectArgs(std::span<const JavaArg> args) {
    for (const JavaArg& arg : args) {
        if (arg.Type() == JavaType::Object) {
            return true;
        }
    }
    return false;
}

// Reflection: picks the public method (or constructor) of `cls` that fits the call best - every
// parameter accepting its argument, the most parameters of exactly the argument's class.
class Resolver {
public:
    Resolver(JniContext& context, JNIEnv* env) : m_ctx(context), m_env(env) {}

    JniMethodId Find(jclass cls, std::string_view name, bool isStatic, bool isConstructor,
                     std::span<const JavaArg> args, JavaType wanted) {
        // Drops the reflection objects on return. The method id is not a reference, so it survives
        // the pop.
        JniLocalFrame frame(m_ctx, m_env, 32);
        auto members = static_cast<jobjectArray>(
            m_env->CallObjectMethod(cls, isConstructor ? m_ctx.getConstructors : m_ctx.getMethods));
        m_ctx.Check(m_env);
        const jsize count = m_env->GetArrayLength(members);
        JniMethodId best;
        // Starting below zero lets a method without parameters, which scores 0, still win.
        int bestScore = -1;
        std::string memberName;
        for (jsize i = 0; i < count; ++i) {
            jobject member = m_env->GetObjectArrayElement(members, i);
            m_ctx.Check(m_env);
            JniMethodId candidate;
            const int score = Score(member, name, isStatic, isConstructor, args, memberName, candidate);
            // The comparison is strict, so among equal scores the first member listed stays, and
            // Java does not specify that order. The result is tested here, not after the loop, so
            // an overload with the wrong return type cannot push out one that fits.
            if (score > bestScore && ResultFits(candidate, wanted)) {
                candidate.id = m_env->FromReflectedMethod(member);
                m_ctx.Check(m_env);
                best = candidate;
                bestScore = score;
            }
            // A class can have far more methods than the 32 references the frame asked for, so
            // each one is freed as the loop goes.
            m_env->DeleteLocalRef(member);
        }
        return best;
    }

private:
    // -1 when the member does not fit; else the count of exactly matching parameters.
    int Score(jobject member, std::string_view name, bool isStatic, bool isConstructor,
              std::span<const JavaArg> args, std::string& memberName, JniMethodId& result) {
        // getConstructors returns nothing but constructors, so the tests of name and static
        // modifier apply to methods alone.
        if (!isConstructor) {
            auto text = static_cast<jstring>(m_env->CallObjectMethod(member, m_ctx.memberGetName));
            m_ctx.Check(m_env);
            if (!m_ctx.ReadString(m_env, text, memberName)) {
                m_ctx.ThrowPending(m_env);
            }
            m_env->DeleteLocalRef(text);
            if (memberName != name) {
                return -1;
            }
            const jint modifiers = m_env->CallIntMethod(member, m_ctx.getModifiers);
            m_ctx.Check(m_env);
            constexpr jint StaticBit = 0x0008;
            // A static method is not found through an object, nor an instance method through a
            // class.
            if (((modifiers & StaticBit) != 0) != isStatic) {
                return -1;
            }
        }
        auto params = static_cast<jobjectArray>(m_env->CallObjectMethod(member, m_ctx.getParameterTypes));
        m_ctx.Check(m_env);
        if (m_env->GetArrayLength(params) != static_cast<jsize>(args.size())) {
            m_env->DeleteLocalRef(params);
            return -1;
        }
        int score = 0;
        // Sums the fits and stops at the first refusal. For the arguments 1 and "a", f(int,
        // String) scores 2 and f(int, Object) scores 1, so the first is chosen.
        for (std::size_t i = 0; i < args.size() && score >= 0; ++i) {
            auto param = static_cast<jclass>(m_env->GetObjectArrayElement(params, static_cast<jsize>(i)));
            m_ctx.Check(m_env);
            const int fit = Fit(param, args[i]);
            score = fit < 0 ? -1 : score + fit;
            m_env->DeleteLocalRef(param);
        }
        m_env->DeleteLocalRef(params);
        if (score < 0) {
            return -1;
        }
        // A constructor keeps 'V', which matches the Void result that Construct asks for.
        result.returns = 'V';
        result.returnsString = false;
        if (!isConstructor) {
            auto type = static_cast<jclass>(m_env->CallObjectMethod(member, m_ctx.getReturnType));
            m_ctx.Check(m_env);
            // 'L' stands unless the type is one of the nine primitive classes, so arrays are
            // covered as well.
            result.returns = 'L';
            for (int p = 0; p < 9; ++p) {
                if (m_env->IsSameObject(type, m_ctx.primitiveTypes[p])) {
                    result.returns = JniContext::PrimitiveCodes[p];
                }
            }
            result.returnsString = m_env->IsSameObject(type, m_ctx.stringClass);
            m_env->DeleteLocalRef(type);
        }
        return score;
    }

    // Compares class identity: int.class and Integer.class are different objects, so a boxed
    // parameter does not match 'I'.
    bool Is(jclass param, char code) {
        for (int p = 0; p < 9; ++p) {
            if (JniContext::PrimitiveCodes[p] == code) {
                return m_env->IsSameObject(param, m_ctx.primitiveTypes[p]);
            }
        }
        return false;
    }

    // 1: exact, 0: accepts, -1: does not accept.
    int Fit(jclass param, const JavaArg& arg) {
        // Numbers are neither widened nor boxed: an Int argument is refused by a long parameter
        // and by an Integer one.
        switch (arg.Type()) {
        case JavaType::Int:
            return Is(param, 'I') ? 1 : -1;
        case JavaType::Long:
            return Is(param, 'J') ? 1 : -1;
        case JavaType::Boolean:
            return Is(param, 'Z') ? 1 : -1;
        case JavaType::String: {
            if (m_env->IsSameObject(param, m_ctx.stringClass)) {
                return 1;
            }
            // Accepts supertypes of String such as Object or CharSequence, with score 0 so that an
            // overload taking String itself wins. A null string is scored the same way, by its
            // kind.
            const jboolean accepts =
                m_env->CallBooleanMethod(param, m_ctx.isAssignableFrom, m_ctx.stringClass);
            m_ctx.Check(m_env);
            return accepts ? 0 : -1;
        }
        case JavaType::Object: {
            // A null has no class to compare, so each reference type takes it with 0 and only
            // primitives refuse. It cannot tell two reference overloads apart; the other arguments
            // must.
            if (arg.IsNull()) {
                const jboolean primitive = m_env->CallBooleanMethod(param, m_ctx.isPrimitive);
                m_ctx.Check(m_env);
                return primitive ? -1 : 0;
            }
            // Null here means a handle this interop did not make, because null objects were dealt
            // with above.
            jobject object = JniInterop::Unwrap(*arg.AsObject());
            if (!object) {
                throw std::logic_error("JniInterop: an argument is not a JNI object handle");
            }
            if (!m_env->IsInstanceOf(object, param)) {
                return -1;
            }
            // Only the argument's exact runtime class scores 1; a superclass or interface
            // parameter accepts it with 0.
            jclass actual = m_env->GetObjectClass(object);
            const bool exact = m_env->IsSameObject(actual, param);
            m_env->DeleteLocalRef(actual);
            return exact ? 1 : 0;
        }
        case JavaType::Void:
            break;
        }
        return -1;
    }

    JniContext& m_ctx;
    JNIEnv* m_env;
};

// Finds (and caches) the method a call means. Throws NoSuchMethodError as the VM would.
JniMethodId Resolve(JniContext& ctx, JNIEnv* env, JniClassData& cls, JavaMethod method, bool isStatic,
                    bool isConstructor, std::span<const JavaArg> args, JavaType wanted) {
    // With an explicit signature the arguments no longer choose the overload, so even calls with
    // objects can be cached. Without one, two Object arguments share a kind but may need different
    // methods.
    const bool cacheable = !method.signature.empty() || !HasObjectArgs(args);
    if (cacheable) {
        // A static add taking two ints and returning int becomes "Sadd(II)I". An instance method
        // foo with signature "(J)V", called with a long for a void result, becomes "Mfoo(J)V(J)V".
        t_key.clear();
        t_key.push_back(isStatic ? 'S' : 'M');
        t_key.append(method.name);
        t_key.push_back('(');
        for (const JavaArg& arg : args) {
            t_key.push_back(KindCode(arg.Type()));
        }
        t_key.push_back(')');
        // The wanted result belongs in the key because it takes part in the choice: a method found
        // for Void may not fit Int.
        t_key.push_back(KindCode(wanted));
        t_key.append(method.signature);
        // Held for the lookup only, not while resolving, so Java code run by reflection cannot
        // block on it. Two threads may resolve the same call at once.
        std::lock_guard lock(cls.mutex);
        auto it = cls.methods.find(std::string_view(t_key));
        if (it != cls.methods.end()) {
            return it->second;
        }
    }
    JniMethodId found;
    if (!method.signature.empty()) {
        auto parsed = JavaSignature::Parse(method.signature);
        // The VM reads the jvalue array by the method's signature without checking it, so a wrong
        // count or kind must be stopped here.
        if (!parsed || !parsed->Accepts(args)) {
            throw JavaException("java.lang.IllegalArgumentException",
                                cls.name + ": " + DescribeJavaCall(method.name, isStatic, args, wanted) +
                                    " does not fit " + std::string(method.signature));
        }
        const std::string name(method.name);
        const std::string signature(method.signature);
        jmethodID id = isStatic ? env->GetStaticMethodID(cls.cls, name.c_str(), signature.c_str())
                                : env->GetMethodID(cls.cls, name.c_str(), signature.c_str());
        // An unknown name or signature leaves NoSuchMethodError pending, which Check rethrows.
        ctx.Check(env);
        found = FromSignature(id, method.signature);
        // The method exists but returns another kind than the caller reads; clearing the id leads
        // to the common error below.
        if (!ResultFits(found, wanted)) {
            found.id = nullptr;
        }
    } else {
        found = Resolver(ctx, env).Find(cls.cls, method.name, isStatic, isConstructor, args, wanted);
    }
    if (!found.id) {
        throw JavaException("java.lang.NoSuchMethodError",
                            cls.name + ": no " + DescribeJavaCall(method.name, isStatic, args, wanted));
    }
    if (cacheable) {
        std::lock_guard lock(cls.mutex);
        // t_key must still hold the key built above, so nothing in between may rebuild it on this
        // thread. If another thread stored the method first, try_emplace leaves that entry in
        // place.
        cls.methods.try_emplace(t_key, found);
    }
    return found;
}

// The jvalue array of one call; strings become local references of the current frame.
class CallArgs {
public:
    // Must be built inside the call's local frame, which frees the strings made here, also when a
    // later argument throws.
    CallArgs(JniContext& ctx, JNIEnv* env, std::span<const JavaArg> args) {
        if (args.size() > InlineArgs) {
            m_overflow.resize(args.size());
        }
        // Taken after the resize, which decides whether the inline array or the vector is in use.
        jvalue* values = Data();
        for (std::size_t i = 0; i < args.size(); ++i) {
            const JavaArg& arg = args[i];
            jvalue& v = values[i];
            switch (arg.Type()) {
            case JavaType::Int:
                v.i = arg.AsInt();
                break;
            case JavaType::Long:
                v.j = arg.AsLong();
                break;
            case JavaType::Boolean:
                v.z = arg.AsBool() ? JNI_TRUE : JNI_FALSE;
                break;
            case JavaType::String:
                // Each non-null string costs one local reference, which is what FrameCapacity
                // allows for.
                v.l = arg.IsNull() ? nullptr : ctx.ToJava(env, arg.AsString());
                break;
            case JavaType::Object:
                // Borrows the handle's global reference, so the handle behind the argument must
                // live until the call returns.
                v.l = arg.IsNull() ? nullptr : JniInterop::Unwrap(*arg.AsObject());
                if (!arg.IsNull() && !v.l) {
                    throw std::logic_error("JniInterop: an argument is not a JNI object handle");
                }
                break;
            case JavaType::Void:
                throw std::invalid_argument("JniInterop: void argument");
            }
        }
    }
    jvalue* Data() { return m_overflow.empty() ? m_inline.data() : m_overflow.data(); }

private:
    std::array<jvalue, InlineArgs> m_inline{};
    std::vector<jvalue> m_overflow;
};

// Counts each argument as if it were a string: three arguments ask for 16 + 3 = 19 references.
jint FrameCapacity(std::span<const JavaArg> args) {
    return FrameSlack + static_cast<jint>(args.size());
}

// Calls a resolved method; `target` null means a static call on `cls`.
JavaValue Call(JniContext& ctx, JNIEnv* env, jclass cls, jobject target, const JniMethodId& method,
               jvalue* args, JavaType wanted) {
    jvalue result{};
    // Goes by what the method really returns, not by what the caller wants, because JNI needs the
    // call function of the matching type. A method returning int and invoked for Void still goes
    // through CallIntMethodA.
    switch (method.returns) {
    case 'V':
        target ? env->CallVoidMethodA(target, method.id, args)
               : env->CallStaticVoidMethodA(cls, method.id, args);
        break;
    case 'Z':
        result.z = target ? env->CallBooleanMethodA(target, method.id, args)
                          : env->CallStaticBooleanMethodA(cls, method.id, args);
        break;
    case 'B':
        result.b = target ? env->CallByteMethodA(target, method.id, args)
                          : env->CallStaticByteMethodA(cls, method.id, args);
        break;
    case 'C':
        result.c = target ? env->CallCharMethodA(target, method.id, args)
                          : env->CallStaticCharMethodA(cls, method.id, args);
        break;
    case 'S':
        result.s = target ? env->CallShortMethodA(target, method.id, args)
                          : env->CallStaticShortMethodA(cls, method.id, args);
        break;
    case 'I':
        result.i = target ? env->CallIntMethodA(target, method.id, args)
                          : env->CallStaticIntMethodA(cls, method.id, args);
        break;
    case 'J':
        result.j = target ? env->CallLongMethodA(target, method.id, args)
                          : env->CallStaticLongMethodA(cls, method.id, args);
        break;
    case 'F':
        result.f = target ? env->CallFloatMethodA(target, method.id, args)
                          : env->CallStaticFloatMethodA(cls, method.id, args);
        break;
    case 'D':
        result.d = target ? env->CallDoubleMethodA(target, method.id, args)
                          : env->CallStaticDoubleMethodA(cls, method.id, args);
        break;
    // 'L', the code for references and arrays.
    default:
        result.l = target ? env->CallObjectMethodA(target, method.id, args)
                          : env->CallStaticObjectMethodA(cls, method.id, args);
        break;
    }
    // Must come before result is read, since its value means nothing when the method threw.
    ctx.Check(env);
    // Resolve has already matched the return code to the wanted kind, so the union member read
    // here is the one written above.
    switch (wanted) {
    case JavaType::Void:
        return {};
    case JavaType::Int:
        return JavaValue::Int(result.i);
    case JavaType::Long:
        return JavaValue::Long(result.j);
    case JavaType::Boolean:
        return JavaValue::Boolean(result.z != JNI_FALSE);
    case JavaType::String:
        // The local reference dies with the caller's frame, so the text is copied out here, and an
        // object gets a global reference through Wrap. A null string becomes an empty optional and
        // a null object a null handle.
        return JavaValue::String(ctx.FromJava(env, static_cast<jstring>(result.l)));
    case JavaType::Object:
        return JavaValue::Object(ctx.Wrap(env, result.l));
    }
    return {};
}

// The record is owned by the handle, so the returned reference is valid only while cls or another
// handle to the same class lives.
JniClassData& ClassOf(const JavaClass& cls) {
    auto* ref = cls.As<JniClassRef>();
    if (!ref) {
        throw std::logic_error("JniInterop: not a JNI class handle: " + cls.Name());
    }
    return *ref->data;
}
} // namespace

JavaClass JniInterop::FindClass(std::string_view className) {
    JNIEnv* env = m_context->Env();
    JniLocalFrame frame(*m_context, env, FrameSlack);
    jclass cls = m_context->LoadClass(env, className);
    auto data = m_context->ClassFor(env, cls);
    // Copied before data is moved from, as the record is reached through data. It is the name the
    // VM reports, so a lookup with slashes still yields a dotted name.
    std::string name = data->name;
    return JavaClass(std::make_shared<JniClassRef>(std::move(data)), std::move(name));
}

JavaObject JniInterop::Construct(const JavaClass& cls, std::span<const JavaArg> args,
                                 std::string_view signature) {
    // Tests the handle before touching the VM, so a foreign one fails without attaching the
    // thread.
    JniClassData& data = ClassOf(cls);
    JNIEnv* env = m_context->Env();
    JniLocalFrame frame(*m_context, env, FrameCapacity(args));
    // "<init>" is JNI's name for constructors. An explicit signature must end in V, because the
    // wanted result is Void.
    const JniMethodId method =
        Resolve(*m_context, env, data, JavaMethod("<init>", signature), false, true, args, JavaType::Void);
    // Built after Resolve, so no Java strings are created for a call that has no matching
    // constructor.
    CallArgs values(*m_context, env, args);
    jobject object = env->NewObjectA(data.cls, method.id, values.Data());
    m_context->Check(env);
    return m_context->Wrap(env, object);
}

JavaObject JniInterop::CreateArray(JavaType elementType, std::span<const JavaArg> elements,
                                   std::string_view elementClass) {
    JNIEnv* env = m_context->Env();
    JniLocalFrame frame(*m_context, env, FrameSlack);
    const jsize length = static_cast<jsize>(elements.size());
    // Each element is tested as if it were the only argument of a method with one parameter of the
    // element type. All are tested before the array is allocated, and the error names the kind of
    // the offending element.
    const JavaType params[] = {elementType};
    for (const JavaArg& element : elements) {
        if (!JavaSignature::ArgsFit(std::span(&element, 1), params)) {
            throw JavaException("java.lang.ArrayStoreException", JavaTypeName(element.Type()));
        }
    }
    jarray array = nullptr;
    switch (elementType) {
    case JavaType::Int: {
        // JavaArg keeps numbers in 64 bits, so they are first copied into a packed buffer of the
        // array's own element type and then handed over in one call.
        std::vector<jint> values;
        for (const JavaArg& e : elements) {
            values.push_back(e.AsInt());
        }
        jintArray ints = env->NewIntArray(length);
        m_context->Check(env);
        env->SetIntArrayRegion(ints, 0, length, values.data());
        array = ints;
        break;
    }
    case JavaType::Long: {
        std::vector<jlong> values;
        for (const JavaArg& e : elements) {
            values.push_back(e.AsLong());
        }
        jlongArray longs = env->NewLongArray(length);
        m_context->Check(env);
        env->SetLongArrayRegion(longs, 0, length, values.data());
        array = longs;
        break;
    }
    case JavaType::Boolean: {
        std::vector<jboolean> values;
        for (const JavaArg& e : elements) {
            values.push_back(e.AsBool() ? JNI_TRUE : JNI_FALSE);
        }
        jbooleanArray bools = env->NewBooleanArray(length);
        m_context->Check(env);
        env->SetBooleanArrayRegion(bools, 0, length, values.data());
        array = bools;
        break;
    }
    case JavaType::String:
    case JavaType::Object: {
        // elementClass matters only for Object arrays: String arrays use String, and without a
        // name the elements are typed java.lang.Object.
        jclass cls = elementType == JavaType::String ? m_context->stringClass
                     : elementClass.empty()          ? m_context->objectClass
                                                     : m_context->LoadClass(env, elementClass);
        jobjectArray objects = env->NewObjectArray(length, cls, nullptr);
        m_context->Check(env);
        for (jsize i = 0; i < length; ++i) {
            const JavaArg& e = elements[static_cast<std::size_t>(i)];
            // NewObjectArray filled the slots with null, so a null element needs no store.
            if (e.IsNull()) {
                continue;
            }
            const bool isString = e.Type() == JavaType::String;
            jobject value = isString ? m_context->ToJava(env, e.AsString()) : Unwrap(*e.AsObject());
            if (!value) {
                throw std::logic_error("JniInterop: an element is not a JNI object handle");
            }
            // The VM refuses an object that is not an instance of the array's class; the
            // ArrayStoreException is rethrown by the Check.
            env->SetObjectArrayElement(objects, i, value);
            m_context->Check(env);
            // The frame has room for 16 references, so an array of 1000 strings must free each one
            // after storing it. An object's value is the handle's own global reference and must
            // not be deleted here.
            if (isString) {
                env->DeleteLocalRef(value);
            }
        }
        array = objects;
        break;
    }
    case JavaType::Void:
        throw std::invalid_argument("JniInterop: no array of void");
    }
    // Covers the region copies of the primitive cases, which have no check of their own.
    m_context->Check(env);
    return m_context->Wrap(env, array);
}

JavaValue JniInterop::InvokeStatic(const JavaClass& cls, JavaMethod method, JavaType result,
                                   std::span<const JavaArg> args) {
    JniClassData& data = ClassOf(cls);
    JNIEnv* env = m_context->Env();
    // Declared before the values and the result, so it is popped last, after the result has been
    // copied or made global.
    JniLocalFrame frame(*m_context, env, FrameCapacity(args));
    const JniMethodId id = Resolve(*m_context, env, data, method, true, false, args, result);
    CallArgs values(*m_context, env, args);
    return Call(*m_context, env, data.cls, nullptr, id, values.Data(), result);
}

JavaValue JniInterop::Invoke(const JavaObject& target, JavaMethod method, JavaType result,
                             std::span<const JavaArg> args) {
    // Raises what Java itself would for a null target, before the handle is unwrapped or the VM is
    // asked.
    if (target.IsNull()) {
        throw JavaException("java.lang.NullPointerException",
                            "Attempt to invoke " + DescribeJavaCall(method.name, false, args, result) +
                                " on a null object reference");
    }
    auto* ref = target.As<JniObjectRef>();
    if (!ref) {
        throw std::logic_error("JniInterop: not a JNI object handle");
    }
    JNIEnv* env = m_context->Env();
    JniLocalFrame frame(*m_context, env, FrameCapacity(args));
    // Resolved on the object's runtime class, so methods its declared type lacks are found too,
    // and the ids are cached with that class.
    const JniMethodId id = Resolve(*m_context, env, *ref->cls, method, false, false, args, result);
    CallArgs values(*m_context, env, args);
    // The non-null object selects the instance calls; the class passed beside it is used only for
    // static ones.
    return Call(*m_context, env, ref->cls->cls, ref->object, id, values.Data(), result);
}

} // namespace Engine
